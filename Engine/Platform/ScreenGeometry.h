#pragma once

#include <glm/vec2.hpp>

#include "Engine/Core/Screen.h"

namespace Engine {

// How far in from each edge of the window a notch, a rounded corner or a system bar covers it,
// in window points.
struct SafeAreaInsets {
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float left = 0.0f;

    bool operator==(const SafeAreaInsets&) const = default;
};

// The window's size in points (what the window system reports mouse positions in) and its
// drawable in pixels (what the game draws into and sees as its screen), the insets of its safe
// area and the display's density. On a high-DPI screen the drawable has more pixels than the
// window has points.
//
// Window points have their origin at the top left; the game's pixels at the bottom left.
struct ScreenGeometry {
    constexpr ScreenGeometry() = default;
    constexpr ScreenGeometry(glm::ivec2 window, glm::ivec2 drawable, SafeAreaInsets safeAreaInsets = {},
                             float density = 0.0f)
        : windowSize(window), drawableSize(drawable), insets(safeAreaInsets), dpi(density) {}

    glm::ivec2 windowSize{0, 0};
    glm::ivec2 drawableSize{0, 0};
    SafeAreaInsets insets;
    float dpi = 0.0f;  // 0: not known

    // The pixel under a window point: the lowest-numbered pixel of those the point covers, so a
    // point inside the window always gives a pixel inside the drawable.
    glm::vec2 PointToPixel(glm::vec2 point) const;
    // A position given as fractions of the window (0..1, origin top left) in pixels.
    glm::vec2 NormalizedToPixel(glm::vec2 normalized) const;
    // The drawable's pixels that no inset covers, origin bottom left: a pixel partly covered is
    // left out. Insets that are negative or not numbers count as none; the area keeps a pixel
    // at least.
    Screen::SafeArea SafeArea() const;

    bool operator==(const ScreenGeometry&) const = default;
};

}  // namespace Engine
