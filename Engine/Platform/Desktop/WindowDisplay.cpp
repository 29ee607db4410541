// What a desktop's display tells of itself, through SDL.
#include <SDL.h>

#include "Engine/Platform/Window.h"

namespace Engine {

float Window::Dpi() const {
    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(_window);
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || !(dpi > 0.0f)) return 96.0f;
    return dpi;
}

// A desktop window has no notch.
SafeAreaInsets Window::Insets() const { return {}; }

}  // namespace Engine
