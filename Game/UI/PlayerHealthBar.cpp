/*
 * Keeps a gauge on screen over a moving world object and shows a rate on it. SetFollowTransform
 * stores the target, places the bar at once and subscribes it to the physics step, which then
 * calls UpdatePosition to project the target through the main camera. SetFillRate is independent
 * of that path: it pushes one rate into the fill, needle, heat meter and animator, skipping those
 * that are null.
 */
#include "Game/UI/PlayerHealthBar.h"

#include <algorithm>
#include <cmath>

#include "Engine/Camera/Camera.h"
#include "Engine/Core/CloneMap.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/PhysicsStepStream.h"
#include "Engine/Log/Log.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UIRect.h"
#include "Game/UI/PositionUtil.h"

namespace Game::UI {

// _isSubscribed is left out on purpose: the source's subscription captured the source, so a clone
// that copied true would never subscribe and never move.
PlayerHealthBar::PlayerHealthBar(const PlayerHealthBar& other)
    : Component(other),
      _fillGradient(other._fillGradient),
      _fill(other._fill),
      _followOffset(other._followOffset),
      _heatAnimator(other._heatAnimator),
      _heatMeter(other._heatMeter),
      _index(other._index) {}

void PlayerHealthBar::OnCloned(const Engine::CloneMap& map) {
    _fill = map.Remap(_fill);
    _heatAnimator = map.Remap(_heatAnimator);
    for (Engine::Graphic*& graphic : _heatMeter) graphic = map.Remap(graphic);
    _index = map.Remap(_index);
}

void PlayerHealthBar::OnCreate() {
    _rectTransform = GetGameObject().GetComponent<Engine::UIRect>();
    if (!_rectTransform) {
        Engine::Log::Warning("PlayerHealthBar on '" + GetGameObject().Name() +
                             "' has no UIRect on its object; it will not move");
    }
}

void PlayerHealthBar::SetFollowTransform(Engine::Transform* followTransform) {
    _followTransform = followTransform;
    UpdatePosition();
    // One subscription serves every later object: it always moves the bar to the newest one.
    if (_isSubscribed || GetGameObject().IsTemplate()) return;
    // Set before subscribing, so a later call only swaps the target that the running subscription
    // reads.
    _isSubscribed = true;
    DisposeOnDestroy(Engine::PhysicsStepStream(GetGameObject()).Subscribe([this](const Engine::Unit&) {
        UpdatePosition();
    }));
}

void PlayerHealthBar::UpdatePosition() {
    if (!_rectTransform || !_followTransform) return;
    const Engine::Camera* camera = Engine::Camera::Main(GetWorld());
    if (!camera) {
        if (!_reportedNoCamera) {
            Engine::Log::Warning("PlayerHealthBar on '" + GetGameObject().Name() +
                                 "': there is no main camera to place the bar with");
            // This runs at each physics step, so the flag keeps a missing camera from flooding the
            // log.
            _reportedNoCamera = true;
        }
        return;
    }
    const glm::vec3 worldPoint = _followTransform->Position() + _followOffset;
    const glm::vec3 screen = Util::PositionUtil::WorldPositionToCanvasOverlayWorldPosition(*camera, worldPoint);
    _rectTransform->SetScreenPosition({screen.x, screen.y});
}

void PlayerHealthBar::SetFillRate(float rate) {
    // NaN must go first: std::clamp would pass it on to the needle's angle.
    if (std::isnan(rate)) {
        Engine::Log::Warning("PlayerHealthBar on '" + GetGameObject().Name() + "': a fill rate that is not a number; using 0");
        rate = 0.0f;
    }
    if (_fill) {
        // The image keeps its own fill amount between 0 and 1.
        _fill->SetFillAmount(rate);
        _fill->SetColor(_fillGradient.Evaluate(rate));
    }
    if (_index) {
        // The swing spans 64 degrees: a rate of 0.75 gives 0.75 * 64 - 32 = 16, and 0.5 gives 0,
        // upright.
        const float angle = std::clamp(rate, 0.0f, 1.0f) * 2.0f * NeedleHalfSwingDegrees - NeedleHalfSwingDegrees;
        _index->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, angle});
    }
    const float heatMeterAlpha = rate < 1.0f ? 1.0f : 0.0f;
    for (Engine::Graphic* graphic : _heatMeter) {
        if (graphic) graphic->SetAlpha(heatMeterAlpha);
    }
    if (_heatAnimator) _heatAnimator->SetFloat(RateParameterId, rate);
}

}  // namespace Game::UI
