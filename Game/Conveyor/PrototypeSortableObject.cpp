#include "Game/Conveyor/PrototypeSortableObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/Camera/MeshRenderer.h"
#include "Engine/Core/CloneMap.h"
#include "Engine/Core/GameObject.h"
#include "Game/Util/EaseUtil.h"
#include "Game/Util/GameUtil.h"

namespace Game {

using Util::EaseType;
using Util::EaseUtil;
using Util::GameUtil;

namespace {

// The engine's approximate float equality against 0.
bool IsApproximatelyZero(float v) {
    return std::abs(v) < std::max(1e-6f * std::abs(v), std::numeric_limits<float>::denorm_min() * 8.0f);
}

}  // namespace

void PrototypeSortableObject::SetRoll(float degrees) {
    _rotationTransform->SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

void PrototypeSortableObject::SetSlideValue(float slideRatio) { SetRoll(_maxSlideAngle * slideRatio); }

float PrototypeSortableObject::CurrentRoll() const {
    // The roll of the child's right axis about world forward: a positive roll lifts right towards up.
    const glm::vec3 right = _rotationTransform->RightAxis();
    float roll = glm::degrees(std::atan2(right.y, right.x));
    roll -= std::floor(roll / 360.0f) * 360.0f;
    roll = std::clamp(roll, 0.0f, 360.0f);
    if (roll > 180.0f) roll -= 360.0f;
    return roll;
}

float PrototypeSortableObject::CancelDuration(float startRoll) const {
    if (IsApproximatelyZero(_maxSlideAngle)) return _maxCancelDuration;
    return EaseUtil::Lerp(0.0f, _maxCancelDuration, std::abs(startRoll / _maxSlideAngle), EaseType::QuadOut);
}

float PrototypeSortableObject::ConfirmDuration(float startRoll) const {
    if (IsApproximatelyZero(_exitAngle)) return _maxExitDuration;
    return EaseUtil::Lerp(_maxExitDuration, 0.0f, std::abs(startRoll / _exitAngle), EaseType::QuadOut);
}

Engine::RoutineHandle PrototypeSortableObject::CancelSlide() { return StartRoutine(CoCancel()); }

Engine::RoutineHandle PrototypeSortableObject::Confirm(bool confirmRight) {
    return StartRoutine(CoConfirm(confirmRight));
}

Engine::Routine PrototypeSortableObject::CoCancel() {
    const float start = CurrentRoll();
    co_await GameUtil::IterateForDuration(
        [this, start](float t) { SetRoll(EaseUtil::Lerp(start, 0.0f, t, EaseType::ElasticOut)); },
        CancelDuration(start));
}

Engine::Routine PrototypeSortableObject::CoConfirm(bool confirmRight) {
    const float start = CurrentRoll();
    const float end = confirmRight ? _exitAngle : -_exitAngle;
    co_await GameUtil::IterateForDuration(
        [this, start, end](float t) { SetRoll(EaseUtil::Lerp(start, end, t, EaseType::SinInOut)); },
        ConfirmDuration(start));
}

std::unique_ptr<Engine::Component> PrototypeSortableObject::Clone() const {
    return std::make_unique<PrototypeSortableObject>(*this);
}

void PrototypeSortableObject::OnCloned(const Engine::CloneMap& map) {
    _rotationTransform = map.Remap(_rotationTransform);
    _colorSprite = map.Remap(_colorSprite);
}

}  // namespace Game
