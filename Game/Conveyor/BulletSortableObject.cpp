#include "Game/Conveyor/BulletSortableObject.h"

#include <cmath>
#include <limits>

#include "Engine/Core/CloneMap.h"
#include "Engine/Core/GameObject.h"
#include "Game/Util/EaseUtil.h"
#include "Game/Util/GameUtil.h"

namespace Game::Object {

using Util::EaseType;
using Util::EaseUtil;
using Util::GameUtil;

namespace {

// The engine's approximate float equality against 0.
bool IsApproximatelyZero(float v) {
    return std::abs(v) < std::max(1e-6f * std::abs(v), std::numeric_limits<float>::denorm_min() * 8.0f);
}

}  // namespace

void BulletSortableObject::SetYaw(float degrees) { _rotationTransform->SetLocalEulerAngles({0.0f, degrees, 0.0f}); }

void BulletSortableObject::SetSlideValue(float slideRatio) { SetYaw(_maxSlideAngle * slideRatio); }

float BulletSortableObject::CurrentYaw() const {
    // The yaw of the child's forward axis about world up.
    const glm::vec3 forward = _rotationTransform->ForwardAxis();
    float yaw = glm::degrees(std::atan2(forward.x, forward.z));
    yaw -= std::floor(yaw / 360.0f) * 360.0f;
    yaw = std::clamp(yaw, 0.0f, 360.0f);
    if (yaw > 180.0f) yaw -= 360.0f;
    return yaw;
}

float BulletSortableObject::CancelDuration(float startYaw) const {
    if (IsApproximatelyZero(_maxSlideAngle)) return _maxCancelDuration;
    return EaseUtil::Lerp(0.0f, _maxCancelDuration, std::abs(startYaw / _maxSlideAngle), EaseType::QuadOut);
}

float BulletSortableObject::ConfirmDuration(float startYaw) const {
    if (IsApproximatelyZero(_exitAngle)) return _maxExitDuration;
    return EaseUtil::Lerp(_maxExitDuration, 0.0f, std::abs(startYaw / _exitAngle), EaseType::QuadOut);
}

Engine::RoutineHandle BulletSortableObject::CancelSlide() { return StartRoutine(CoCancel()); }

Engine::RoutineHandle BulletSortableObject::Confirm(bool confirmRight) { return StartRoutine(CoConfirm(confirmRight)); }

Engine::Routine BulletSortableObject::CoCancel() {
    const float start = CurrentYaw();
    co_await GameUtil::IterateForDuration(
        [this, start](float t) { SetYaw(EaseUtil::Lerp(start, 0.0f, t, EaseType::ElasticOut)); }, CancelDuration(start));
}

Engine::Routine BulletSortableObject::CoConfirm(bool confirmRight) {
    const float start = CurrentYaw();
    const float end = confirmRight ? _exitAngle : -_exitAngle;
    co_await GameUtil::IterateForDuration(
        [this, start, end](float t) { SetYaw(EaseUtil::Lerp(start, end, t, EaseType::SinInOut)); },
        ConfirmDuration(start));
}

std::unique_ptr<Engine::Component> BulletSortableObject::Clone() const {
    return std::make_unique<BulletSortableObject>(*this);
}

void BulletSortableObject::OnCloned(const Engine::CloneMap& map) {
    _rotationTransform = map.Remap(_rotationTransform);
}

}  // namespace Game::Object
