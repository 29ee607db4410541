#include "Engine/Platform/Window.h"

#include <algorithm>
#include <cstdlib>

#include <SDL.h>

#include "Engine/Log/Log.h"
#include "Engine/Platform/DriverAllocations.h"

namespace Engine {

namespace {

constexpr int GlMajorVersion = 3;
constexpr int GlMinorVersion = 3;
constexpr int VideoStartTries = 4;
constexpr Uint32 VideoStartRetryMilliseconds = 20;

// SDL's last error, on one line.
std::string SdlError() {
    std::string error = SDL_GetError();
    std::replace(error.begin(), error.end(), '\n', ' ');
    if (error.empty()) error = "no reason given";
    return error;
}

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] != '\0';
}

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

// A caller that asks for the reason reports it in its own words; otherwise it goes to the log.
void Report(std::string* whyNot, const std::string& reason) {
    if (whyNot) {
        *whyNot = reason;
    } else {
        Log::Error("Window: " + reason);
    }
}

void RequestGlContext() {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, GlMajorVersion);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, GlMinorVersion);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

// Says whether swaps now wait for the display.
bool SetSwapInterval(bool vsync) {
    if (SDL_GL_SetSwapInterval(vsync ? 1 : 0) == 0) return vsync;
    if (vsync) Log::Warning("Window: no vsync, swaps will not wait for the display (" + SdlError() + ")");
    return SDL_GL_GetSwapInterval() != 0;
}

}  // namespace

std::optional<std::string> Window::WhyNoDisplay() {
    std::optional<std::string> whyNot = StartVideo();
    if (!whyNot) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return whyNot;
}

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string* whyNot) {
    if (settings.width < 1 || settings.height < 1) {
        Report(whyNot, "a window of " + std::to_string(settings.width) + "x" + std::to_string(settings.height) +
                           " points cannot be opened");
        return nullptr;
    }
    if (const std::optional<std::string> noDisplay = StartVideo()) {
        Report(whyNot, *noDisplay);
        return nullptr;
    }
    RequestGlContext();
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    {
        const DriverAllocations startUp;
        window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  settings.width, settings.height, flags);
        if (window) context = SDL_GL_CreateContext(window);
    }
    if (context) KeepDriverLoadedForLeakCheck();
    if (!window) {
        Report(whyNot, "the window could not be created (" + SdlError() + ")");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    if (!context) {
        Report(whyNot, "no OpenGL " + std::to_string(GlMajorVersion) + "." + std::to_string(GlMinorVersion) +
                           " core context (" + SdlError() + ")");
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    const bool vsync = SetSwapInterval(settings.vsync);
    return std::unique_ptr<Window>(new Window(window, context, vsync));
}

Window::~Window() {
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size{0, 0};
    SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::SizeInPoints() const {
    glm::ivec2 size{0, 0};
    SDL_GetWindowSize(_window, &size.x, &size.y);
    return size;
}

std::uint32_t Window::Id() const { return SDL_GetWindowID(_window); }

void Window::Swap() { SDL_GL_SwapWindow(_window); }

float Window::Dpi() const {
    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(_window);
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || !(dpi > 0.0f)) return 96.0f;
    return dpi;
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(_window, &mode) != 0 || mode.refresh_rate <= 0) return 60;
    return mode.refresh_rate;
}

}  // namespace Engine
