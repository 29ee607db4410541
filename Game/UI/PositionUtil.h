#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {
class Camera;
class UIRect;
}  // namespace Engine

namespace Game::Util {

// Conversions between world points, screen points (pixels, origin at the lower left) and the
// local coordinates of interface rectangles.
//
// Every canvas of this engine lies flat over the whole screen, whether it is drawn on its own or
// over a camera's view, so an element's world position on a screen-overlay canvas is its screen
// point (z 0), and a screen point always falls on a rectangle's plane. Only a screen point that
// is not a finite number fails to land; the local position is then (0, 0).
class PositionUtil {
public:
    PositionUtil() = delete;

    static glm::vec2 WorldPositionToScreenPosition(const Engine::Camera& camera, const glm::vec3& worldPosition);
    // The screen point with z 0: the world position an element needs on a screen-overlay canvas
    // to sit over the world position.
    static glm::vec3 WorldPositionToCanvasOverlayWorldPosition(const Engine::Camera& camera,
                                                               const glm::vec3& worldPosition);
    // The world position's screen point, relative to the rectangle's pivot in canvas units (what
    // a child anchored at that pivot takes as its anchored position), for a canvas drawn over
    // this camera's view.
    static glm::vec2 WorldPositionToCanvasScreenLocalPosition(const Engine::Camera& camera,
                                                              const Engine::UIRect& rect,
                                                              const glm::vec3& worldPosition);
    static glm::vec2 ScreenPositionToCanvasScreenLocalPosition(const Engine::Camera& camera,
                                                               const Engine::UIRect& rect,
                                                               const glm::vec2& screenPosition);
    // The same for a canvas drawn on its own, with no camera.
    static glm::vec2 ScreenPositionToCanvasOverlayLocalPosition(const Engine::UIRect& rect,
                                                                const glm::vec2& screenPosition);
};

}  // namespace Game::Util
