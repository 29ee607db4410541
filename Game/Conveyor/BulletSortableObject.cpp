/*
 * Turns slide ratios and swipe results into a yaw on a child transform, leaving easing and timing
 * to ItemSwing. The angle is not stored but read back from the transform, so a cancel or confirm
 * starts from wherever the last slide left the child.
 */
#include "Game/Conveyor/BulletSortableObject.h"

#include <cmath>

#include "Engine/Core/CloneMap.h"
#include "Engine/Core/GameObject.h"
#include "Game/Conveyor/ItemSwing.h"

namespace Game::Object {

void BulletSortableObject::SetYaw(float degrees) { _rotationTransform->SetLocalEulerAngles({0.0f, degrees, 0.0f}); }

// The ratio is not clamped here; with the default of -2 degrees, 1 gives -2 and -0.5 gives +1.
void BulletSortableObject::SetSlideValue(float slideRatio) { SetYaw(_maxSlideAngle * slideRatio); }

float BulletSortableObject::CurrentYaw() const {
    // The yaw of the child's forward axis about world up.
    const glm::vec3 forward = _rotationTransform->ForwardAxis();
    // With x first, a forward axis of (0, 0, 1) reads as 0 degrees and (1, 0, 0) as 90.
    return ItemSwing::Reduce(glm::degrees(std::atan2(forward.x, forward.z)));
}

float BulletSortableObject::CancelDuration(float startYaw) const {
    return ItemSwing::CancelDuration(startYaw, _maxSlideAngle, _maxCancelDuration);
}

float BulletSortableObject::ConfirmDuration(float startYaw) const {
    return ItemSwing::ConfirmDuration(startYaw, _exitAngle, _maxExitDuration);
}

Engine::RoutineHandle BulletSortableObject::CancelSlide() { return StartRoutine(CoCancel()); }

Engine::RoutineHandle BulletSortableObject::Confirm(bool confirmRight) { return StartRoutine(CoConfirm(confirmRight)); }

Engine::Routine BulletSortableObject::CoCancel() {
    const float start = CurrentYaw();
    return ItemSwing::CoSpringBack([this](float degrees) { SetYaw(degrees); }, start, CancelDuration(start));
}

Engine::Routine BulletSortableObject::CoConfirm(bool confirmRight) {
    const float start = CurrentYaw();
    // The exit angle is defined for the right, so left negates it: by default -5 and +5.
    return ItemSwing::CoSwingOff([this](float degrees) { SetYaw(degrees); }, start,
                                 confirmRight ? _exitAngle : -_exitAngle, ConfirmDuration(start));
}

std::unique_ptr<Engine::Component> BulletSortableObject::Clone() const {
    return std::make_unique<BulletSortableObject>(*this);
}

void BulletSortableObject::OnCloned(const Engine::CloneMap& map) {
    // The copied pointer still names the template's child; without this the clone would turn the
    // template.
    _rotationTransform = map.Remap(_rotationTransform);
}

}  // namespace Game::Object
