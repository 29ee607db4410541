/*
 * Checks screen settings before storing them: sizes, density and refresh rate are refused when not
 * positive, while the safe area and render scale are clamped.
 */
#include "Engine/Core/Screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Engine/Log/Log.h"

namespace Engine {

void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Warning("Screen: size " + std::to_string(width) + "x" + std::to_string(height) + " refused; keeping " +
                     std::to_string(_width) + "x" + std::to_string(_height));
        return;
    }
    // Tested against the old size, so it must come before _width and _height change.
    const bool wholeScreen =
        _safeArea.x == 0 && _safeArea.y == 0 && _safeArea.width == _width && _safeArea.height == _height;
    _width = width;
    _height = height;
    if (wholeScreen) _safeArea = SafeArea{0, 0, width, height};
}

void Screen::SetDpi(float dpi) {
    if (std::isfinite(dpi) && dpi > 0.0f) _dpi = dpi;
}

void Screen::SetRefreshRate(int hertz) {
    if (hertz > 0) _refreshRate = hertz;
}

void Screen::SetSafeArea(const SafeArea& area) {
    const int x = std::clamp(area.x, 0, _width - 1);
    const int y = std::clamp(area.y, 0, _height - 1);
    // The origin is limited first because the room left depends on it: on a 1080-pixel width, x =
    // 1000 and width = 200 give 80.
    _safeArea = SafeArea{x, y, std::clamp(area.width, 1, _width - x), std::clamp(area.height, 1, _height - y)};
}

void Screen::SetRenderScale(float scale) {
    // NaN would pass through std::clamp unchanged.
    if (!std::isfinite(scale)) return;
    _renderScale = std::clamp(scale, 0.01f, 1.0f);
}

}  // namespace Engine
