#pragma once

// OpenGL's declarations for the renderer: libepoxy's loader on the desktop (an OpenGL 3.3 core
// context), the OpenGL ES 3 headers in the browser, where Emscripten maps them onto WebGL 2.
// The renderer keeps to what both share.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
