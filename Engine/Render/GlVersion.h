#pragma once

#include <string_view>

namespace Engine {

// The OpenGL a context offers, read from its version string ("3.3 (Core Profile) Mesa 22.3.6",
// "OpenGL ES 3.0 (WebGL 2.0 (OpenGL ES 3.0 Chromium))"), so desktop and browser builds tell
// the same way.
struct GlVersion {
    bool desktop = true;  // OpenGL, not OpenGL ES
    int major = 0;
    int minor = 0;

    // 33 for 3.3, as the version numbers are compared.
    int Number() const { return major * 10 + minor; }
};

// 0.0 when the text is not a version string.
GlVersion ParseGlVersion(std::string_view text);
// Of the current context; needs one.
GlVersion CurrentGlVersion();

}  // namespace Engine
