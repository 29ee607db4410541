#pragma once

#include <glm/vec2.hpp>

namespace Engine {

// The window's size in points (what the window system reports mouse positions in) and its
// drawable in pixels (what the game draws into and sees as its screen). On a high-DPI screen the
// drawable has more pixels than the window has points.
//
// Window points have their origin at the top left; the game's pixels at the bottom left.
struct ScreenGeometry {
    glm::ivec2 windowSize{0, 0};
    glm::ivec2 drawableSize{0, 0};

    // The pixel under a window point: the lowest-numbered pixel of those the point covers, so a
    // point inside the window always gives a pixel inside the drawable.
    glm::vec2 PointToPixel(glm::vec2 point) const;
    // A position given as fractions of the window (0..1, origin top left) in pixels.
    glm::vec2 NormalizedToPixel(glm::vec2 normalized) const;
};

}  // namespace Engine
