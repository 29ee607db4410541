/*
 * Projects a scene object's position to the screen and eases a UI rectangle towards it. OnEnable
 * and OnStart both lead to StartFollow, which drops the old subscription before making a new one,
 * and OnDisable ends it. The movement itself happens in UpdatePosition, which returns without a
 * change when the rectangle, the followed object or the camera is missing. Its ratio chooses
 * between a snap (1) and smoothing (0.5), and SmoothingShare adapts that ratio to the frame's
 * length.
 */
#include "Game/UI/GameTransformFollowUI.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "Engine/Camera/Camera.h"
#include "Engine/Core/CloneMap.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/LateUpdateStream.h"
#include "Engine/Log/Log.h"
#include "Engine/Core/World.h"
#include "Engine/UI/UIRect.h"
#include "Game/UI/PositionUtil.h"
#include "Game/Util/EaseUtil.h"

namespace Game::Util {

namespace {

// The share of the way to move this frame so that `ratio` of it is covered per 1/60 s.
float SmoothingShare(float ratio, float frameTime) {
    // A ratio above 1 would make the base of the power negative, and a fractional power of that is
    // NaN.
    const float clamped = std::clamp(ratio, 0.0f, 1.0f);
    // A ratio of 1 snaps, even on a frame that took no time.
    if (clamped >= 1.0f) return 1.0f;
    // At a ratio of 0.5 a frame of 1/60 s covers 0.5 of the way and one of 1/30 s covers 1 - 0.5 *
    // 0.5 = 0.75, the same as two short frames.
    return 1.0f - std::pow(1.0f - clamped, frameTime * 60.0f);
}

}  // namespace

// The subscription is left out because its callback captures the original's this; a copy has to
// make its own.
GameTransformFollowUI::GameTransformFollowUI(const GameTransformFollowUI& other)
    : Component(other),
      _offsetPosition(other._offsetPosition),
      _referenceDistance(other._referenceDistance),
      _followTransform(other._followTransform),
      _gameCamera(other._gameCamera) {}

void GameTransformFollowUI::OnCloned(const Engine::CloneMap& map) {
    _followTransform = map.Remap(_followTransform);
    _gameCamera = map.Remap(_gameCamera);
}

void GameTransformFollowUI::OnCreate() {
    _rectTransform = GetGameObject().GetComponent<Engine::UIRect>();
    if (!_rectTransform) {
        Engine::Log::Warning("GameTransformFollowUI on '" + GetGameObject().Name() +
                             "' has no UIRect on its object; it will not move");
    }
}

void GameTransformFollowUI::OnEnable() {
    if (!_followTransform) return;
    UpdatePosition(1.0f);
    StartFollow();
}

// Picks up an object set after an enable that found none. There is no snap here, so the element
// eases in from where it is.
void GameTransformFollowUI::OnStart() {
    if (_followTransform) StartFollow();
}

void GameTransformFollowUI::OnDisable() { StopFollow(); }

void GameTransformFollowUI::StartFollow() {
    StopFollow();
    // A disabled element does not follow; its next enable starts the following again.
    if (!IsActiveAndEnabled()) return;
    if (!_gameCamera) {
        Engine::Log::Warning("GameTransformFollowUI on '" + GetGameObject().Name() +
                             "' has no camera; the element stays where it is");
    }
    _lateUpdateObserver =
        Engine::LateUpdateStream(GetGameObject()).Subscribe([this](const Engine::Unit&) { UpdatePosition(0.5f); });
}

void GameTransformFollowUI::StopFollow() { _lateUpdateObserver.Dispose(); }

void GameTransformFollowUI::UpdatePosition(float ratio) {
    if (!_rectTransform || !_followTransform || !_gameCamera) return;
    const glm::vec3 target = _followTransform->Position();
    const float distance = glm::distance(_gameCamera->GetTransform().Position(), target);
    // An object at the camera itself has no size on screen to scale to.
    if (!(distance > 0.0f)) return;

    // With a reference distance of 10, an object 5 away gives 2: the element and its pixel offset
    // both double.
    const float scale = _referenceDistance / distance;
    const glm::vec3 screen = PositionUtil::WorldPositionToCanvasOverlayWorldPosition(*_gameCamera, target);
    const glm::vec3 goal(screen.x + scale * _offsetPosition.x, screen.y + scale * _offsetPosition.y, 0.0f);
    const glm::vec3 current(_rectTransform->ScreenPosition(), 0.0f);

    const glm::vec3 next = EaseUtil::Lerp(current, goal, SmoothingShare(ratio, GetWorld().GetClock().DeltaTime()));
    _rectTransform->SetScreenPosition({next.x, next.y});
    // Unlike the position, the scale is not smoothed and takes its full value at once.
    GetTransform().SetLocalScale(glm::vec3(scale));
}

}  // namespace Game::Util
