/*
 * Opens the game's SDL window with its OpenGL context and answers questions about it. Open takes
 * SDL's video, the window and the context in that order, and on a failure gives back what it
 * already holds before returning null; the destructor releases the same three in reverse. Dpi and
 * Insets are defined per platform, and Geometry combines them with the two sizes measured here.
 */
#include "Engine/Platform/Window.h"

#include <SDL.h>

#include "Engine/Log/Log.h"
#include "Engine/Platform/DriverAllocations.h"
#include "Engine/Platform/SdlError.h"
#include "Engine/Platform/VideoStart.h"

namespace Engine {

namespace {

// A caller that asks for the reason reports it in its own words; otherwise it goes to the log.
void Report(std::string* whyNot, const std::string& reason) {
    if (whyNot) {
        *whyNot = reason;
    } else {
        Log::Error("Window: " + reason);
    }
}

// Says whether swaps now wait for the display.
bool SetSwapInterval(bool vsync) {
    if (SDL_GL_SetSwapInterval(vsync ? 1 : 0) == 0) return vsync;
    if (vsync) Log::Warning("Window: no vsync, swaps will not wait for the display (" + SdlError() + ")");
    // After a refusal the driver's own setting decides: with vsync off requested and the interval
    // still 1, this gives true.
    return SDL_GL_GetSwapInterval() != 0;
}

}  // namespace

std::optional<std::string> Window::WhyNoDisplay() {
    std::optional<std::string> whyNot = StartVideo();
    // SDL counts the starts of its video, so this undoes just the one above and a window already
    // open keeps running.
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
    // SDL chooses the window's pixel format from these attributes, so they must be set before
    // SDL_CreateWindow.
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
        // The reason is taken before the clean-up, whose SDL calls could replace the last error.
        Report(whyNot, "the window could not be created (" + SdlError() + ")");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    if (!context) {
        Report(whyNot, std::string("no ") + GlContextName() + " context (" + SdlError() + ")");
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

// On a screen with two pixels per point, a 540x960 window gives 1080x1920 here and 540x960 from
// SizeInPoints.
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

ScreenGeometry Window::Geometry() const {
    return ScreenGeometry{SizeInPoints(), DrawableSize(), Insets(), Dpi()};
}

std::uint32_t Window::Id() const { return SDL_GetWindowID(_window); }

void Window::Swap() { SDL_GL_SwapWindow(_window); }

int Window::RefreshRate() const {
    SDL_DisplayMode mode{};
    // SDL reports a rate of 0 when it is unknown; the fallback keeps the result positive.
    if (SDL_GetWindowDisplayMode(_window, &mode) != 0 || mode.refresh_rate <= 0) return 60;
    return mode.refresh_rate;
}

}  // namespace Engine
