#include "Engine/Platform/VideoStart.h"

#include <cstdlib>

#include <SDL.h>

#include "Engine/Platform/DriverAllocations.h"
#include "Engine/Platform/SdlError.h"

namespace Engine {

namespace {

constexpr int VideoStartTries = 4;
constexpr Uint32 VideoStartRetryMilliseconds = 20;

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] != '\0';
}

}  // namespace

// Starts SDL's video on a display someone can see, or says why there is none. Only the drivers
// the environment points to are tried: probing the others just prints their complaints, and
// when SDL finds no display it falls back to drivers that draw nowhere, where a game nobody can
// see would run on for ever. SDL_VIDEODRIVER, when set, decides alone.
std::optional<std::string> StartVideo() {
    const bool driverChosen = IsSet("SDL_VIDEODRIVER");
    const char* drivers = nullptr;  // SDL's own order
    std::string reasonIfNone;
    if (!driverChosen && !IsSet("WAYLAND_DISPLAY")) {
        if (IsSet("DISPLAY")) {
            drivers = "x11";
            reasonIfNone = std::string("the X display ") + std::getenv("DISPLAY") + " does not answer";
        } else {
            drivers = "KMSDRM";  // the console's own screen
            reasonIfNone = "DISPLAY and WAYLAND_DISPLAY are not set";
        }
    }
    // A window system now and then refuses a connection made soon after another one closed (a
    // virtual X server does); a few tries a moment apart get through. The console is tried once.
    const int tries = IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") ? VideoStartTries : 1;
    if (drivers) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers);
    int result = 0;
    {
        const DriverAllocations startUp;
        result = SDL_InitSubSystem(SDL_INIT_VIDEO);
        for (int attempt = 1; result != 0 && attempt < tries; ++attempt) {
            SDL_Delay(VideoStartRetryMilliseconds);
            result = SDL_InitSubSystem(SDL_INIT_VIDEO);
        }
    }
    if (drivers) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (result != 0) return "no display (" + (drivers ? reasonIfNone : SdlError()) + ")";

    const std::string driver = SDL_GetCurrentVideoDriver();
    if (!driverChosen && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return std::string("no display (no window system answered)");
    }
    return std::nullopt;
}

// OpenGL 3.3 core, forward compatible, double-buffered, with depth and stencil.
void RequestGlContext() {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

const char* GlContextName() { return "OpenGL 3.3 core"; }

}  // namespace Engine
