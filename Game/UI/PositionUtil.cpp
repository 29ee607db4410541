/*
 * Projects world points through a camera to screen points and turns screen points into a
 * rectangle's local coordinates. The world-to-local conversion chains the other two steps, and
 * both local conversions end in ScreenPositionToCanvasOverlayLocalPosition, so its check for
 * non-finite points covers them all.
 */
#include "Game/UI/PositionUtil.h"

#include <cmath>
#include <string>

#include "Engine/Camera/Camera.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Log/Log.h"
#include "Engine/UI/UIRect.h"

namespace Game::Util {

namespace {

// False if either coordinate is NaN or infinite; one bad coordinate spoils the whole point.
bool IsFinite(const glm::vec2& point) { return std::isfinite(point.x) && std::isfinite(point.y); }

}  // namespace

// The depth in the camera's result is dropped here, so callers cannot tell from the returned point
// how far away the world position is.
glm::vec2 PositionUtil::WorldPositionToScreenPosition(const Engine::Camera& camera, const glm::vec3& worldPosition) {
    const glm::vec3 screen = camera.WorldToScreenPoint(worldPosition);
    return {screen.x, screen.y};
}

glm::vec3 PositionUtil::WorldPositionToCanvasOverlayWorldPosition(const Engine::Camera& camera,
                                                                  const glm::vec3& worldPosition) {
    const glm::vec2 screen = WorldPositionToScreenPosition(camera, worldPosition);
    return {screen.x, screen.y, 0.0f};
}

glm::vec2 PositionUtil::WorldPositionToCanvasScreenLocalPosition(const Engine::Camera& camera,
                                                                 const Engine::UIRect& rect,
                                                                 const glm::vec3& worldPosition) {
    return ScreenPositionToCanvasScreenLocalPosition(camera, rect, WorldPositionToScreenPosition(camera, worldPosition));
}

glm::vec2 PositionUtil::ScreenPositionToCanvasScreenLocalPosition(const Engine::Camera& /*camera*/,
                                                                  const Engine::UIRect& rect,
                                                                  const glm::vec2& screenPosition) {
    // A canvas over a camera's view covers the same screen as an overlay canvas.
    return ScreenPositionToCanvasOverlayLocalPosition(rect, screenPosition);
}

glm::vec2 PositionUtil::ScreenPositionToCanvasOverlayLocalPosition(const Engine::UIRect& rect,
                                                                   const glm::vec2& screenPosition) {
    // Checked before the rectangle sees the point, so a NaN never reaches the layout maths. For
    // example (NaN, 5) logs a warning and yields (0, 0), the rectangle's pivot, and does so on
    // every such call.
    if (IsFinite(screenPosition)) return rect.ScreenToLocalPoint(screenPosition);
    Engine::Log::Warning("PositionUtil: the screen point (" + std::to_string(screenPosition.x) + ", " +
                         std::to_string(screenPosition.y) + ") does not land on the rectangle of '" +
                         rect.GetGameObject().Name() + "'; using (0, 0)");
    return glm::vec2(0.0f);
}

}  // namespace Game::Util
