#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "Engine/Platform/ScreenGeometry.h"

struct SDL_Window;

namespace Engine {

struct WindowSettings {
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;

    std::string title = "brackwall";
    int width = DefaultWidth;  // in window points; on a high-DPI screen the drawable has more pixels
    int height = DefaultHeight;
    bool vsync = true;
};

// The game's window: resizable, high-DPI aware, with an OpenGL 3.3 core context current on the
// calling thread. The game sees the drawable size (pixels) as its screen size.
class Window {
public:
    // Opens a window, or gives nothing and says in `whyNot` (one line) why none could be opened;
    // without `whyNot` the reason goes to the engine log.
    static std::unique_ptr<Window> Open(const WindowSettings& settings = {}, std::string* whyNot = nullptr);
    // Nothing when a window can be opened on this machine; otherwise why not, in one line.
    static std::optional<std::string> WhyNoDisplay();

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    glm::ivec2 DrawableSize() const;
    // The density of the display the window is on, in dots per inch, and its refresh rate in
    // hertz; a desktop that does not tell gives 96 dpi and 60 Hz. In a browser the density comes
    // from the device pixel ratio: a CSS pixel is a phone's 1/160 inch, a desktop's 1/96.
    float Dpi() const;
    int RefreshRate() const;
    // What of the window a notch or rounded corners cover: nothing on the desktop; in a browser
    // the page's CSS safe-area insets (env(safe-area-inset-*)), or the custom properties
    // --safe-area-inset-top, -right, -bottom and -left on the page's root, where set (a test's
    // stand-in for a phone's notch).
    SafeAreaInsets Insets() const;
    glm::ivec2 SizeInPoints() const;
    ScreenGeometry Geometry() const;
    std::uint32_t Id() const;
    SDL_Window* Handle() const { return _window; }

    // Shows what was drawn since the last swap (waits for the display's refresh with vsync on).
    void Swap();
    // Whether Swap waits for the display; some drivers (a virtual X server's) cannot.
    bool HasVsync() const { return _vsync; }

private:
    Window(SDL_Window* window, void* context, bool vsync) : _window(window), _context(context), _vsync(vsync) {}

    SDL_Window* _window = nullptr;
    void* _context = nullptr;  // the SDL_GLContext
    bool _vsync = false;
};

}  // namespace Engine
