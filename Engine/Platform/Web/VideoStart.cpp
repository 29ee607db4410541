#include "Engine/Platform/VideoStart.h"

#include <SDL.h>

#include "Engine/Platform/SdlError.h"

namespace Engine {

// The page's canvas is the display: SDL's Emscripten driver draws into it.
std::optional<std::string> StartVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return "no canvas to draw in (" + SdlError() + ")";
    return std::nullopt;
}

// OpenGL ES 3.0, which the browser gives as WebGL 2, double-buffered, with depth and stencil.
void RequestGlContext() {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

const char* GlContextName() { return "WebGL 2 (OpenGL ES 3.0)"; }

}  // namespace Engine
