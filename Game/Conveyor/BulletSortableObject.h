#pragma once

#include "Game/Conveyor/SortableObject.h"

namespace Engine {
class Transform;
}

namespace Game::Object {

// One bullet on the conveyor. It never moves along the row itself; it only turns a child about
// the vertical axis: a slide tilts it, a cancel lets it wobble back to rest, a confirm swings it
// on to its exit angle on the chosen side.
class BulletSortableObject : public SortableObject {
public:
    // Template values.
    bool _isRight = false;
    Engine::Transform* _rotationTransform = nullptr;  // the child that turns
    float _maxSlideAngle = -2.0f;                     // yaw in degrees at slide ratio 1
    float _exitAngle = -5.0f;                         // yaw at the end of a confirm to the right
    float _maxCancelDuration = 1.0f;                  // a cancel from a full slide or further
    float _maxExitDuration = 1.0f;                    // a confirm from rest

    bool IsRight() const override { return _isRight; }
    void SetSlideValue(float slideRatio) override;
    Engine::RoutineHandle CancelSlide() override;
    Engine::RoutineHandle Confirm(bool confirmRight) override;

    // The world yaw of the turning child in degrees, in (-180, 180].
    float CurrentYaw() const;
    // The length of a cancel or a confirm starting from the given yaw.
    float CancelDuration(float startYaw) const;
    float ConfirmDuration(float startYaw) const;

    std::unique_ptr<Engine::Component> Clone() const override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void SetYaw(float degrees);
    Engine::Routine CoCancel();
    Engine::Routine CoConfirm(bool confirmRight);
};

}  // namespace Game::Object
