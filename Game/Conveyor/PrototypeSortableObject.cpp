/*
 * Leans a child transform about its forward axis in answer to slides, cancels and confirms. Slides
 * write the roll directly; cancel and confirm read the present roll back from the transform,
 * derive a duration from it and start an ItemSwing routine that writes the roll from then on.
 */
#include "Game/Conveyor/PrototypeSortableObject.h"

#include <cmath>

#include "Engine/Camera/MeshRenderer.h"
#include "Engine/Core/CloneMap.h"
#include "Engine/Core/GameObject.h"
#include "Game/Conveyor/ItemSwing.h"

namespace Game {

void PrototypeSortableObject::SetRoll(float degrees) {
    _rotationTransform->SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

void PrototypeSortableObject::SetSlideValue(float slideRatio) { SetRoll(_maxSlideAngle * slideRatio); }

float PrototypeSortableObject::CurrentRoll() const {
    // The roll of the child's right axis about world forward: a positive roll lifts right towards up.
    const glm::vec3 right = _rotationTransform->RightAxis();
    // A right axis of (1, 0, 0) reads as 0 degrees and (0, 1, 0) as 90.
    return ItemSwing::Reduce(glm::degrees(std::atan2(right.y, right.x)));
}

float PrototypeSortableObject::CancelDuration(float startRoll) const {
    return ItemSwing::CancelDuration(startRoll, _maxSlideAngle, _maxCancelDuration);
}

float PrototypeSortableObject::ConfirmDuration(float startRoll) const {
    return ItemSwing::ConfirmDuration(startRoll, _exitAngle, _maxExitDuration);
}

Engine::RoutineHandle PrototypeSortableObject::CancelSlide() { return StartRoutine(CoCancel()); }

Engine::RoutineHandle PrototypeSortableObject::Confirm(bool confirmRight) {
    return StartRoutine(CoConfirm(confirmRight));
}

Engine::Routine PrototypeSortableObject::CoCancel() {
    // With no co_await this is an ordinary function, so start and duration are fixed at the call,
    // before the swing writes its first angle.
    const float start = CurrentRoll();
    return ItemSwing::CoSpringBack([this](float degrees) { SetRoll(degrees); }, start, CancelDuration(start));
}

Engine::Routine PrototypeSortableObject::CoConfirm(bool confirmRight) {
    const float start = CurrentRoll();
    // By default right ends at -5 and left at +5; the duration depends only on the size of the
    // starting roll, not its side.
    return ItemSwing::CoSwingOff([this](float degrees) { SetRoll(degrees); }, start,
                                 confirmRight ? _exitAngle : -_exitAngle, ConfirmDuration(start));
}

std::unique_ptr<Engine::Component> PrototypeSortableObject::Clone() const {
    return std::make_unique<PrototypeSortableObject>(*this);
}

void PrototypeSortableObject::OnCloned(const Engine::CloneMap& map) {
    // Both pointers were copied from the template and must be moved to the clone's own parts, or
    // swings would roll the template's child.
    _rotationTransform = map.Remap(_rotationTransform);
    _colorSprite = map.Remap(_colorSprite);
}

}  // namespace Game
