#pragma once

#include "Game/Conveyor/SortableObject.h"

namespace Engine {
class MeshRenderer;
class Transform;
}  // namespace Engine

namespace Game {

// One item of the prototype conveyor. Like a bullet item it never moves along the row by itself;
// it only rolls a child about the forward axis: a slide leans it towards the finger's side, a
// cancel lets it wobble back upright, a confirm rolls it on to its exit angle on the chosen side.
class PrototypeSortableObject : public SortableObject {
public:
    // Template values.
    bool _isRight = false;
    Engine::Transform* _rotationTransform = nullptr;  // the child that rolls
    float _maxSlideAngle = -2.0f;                     // roll in degrees at slide ratio 1
    float _exitAngle = -5.0f;                         // roll at the end of a confirm to the right
    float _maxCancelDuration = 1.0f;                  // a cancel from a full slide or further
    float _maxExitDuration = 1.0f;                    // a confirm from rest
    Engine::MeshRenderer* _colorSprite = nullptr;     // the coloured part; the item never touches it

    bool IsRight() const override { return _isRight; }
    void SetSlideValue(float slideRatio) override;
    Engine::RoutineHandle CancelSlide() override;
    Engine::RoutineHandle Confirm(bool confirmRight) override;

    // The world roll of the rolling child in degrees, in (-180, 180].
    float CurrentRoll() const;
    // The length of a cancel or a confirm starting from the given roll.
    float CancelDuration(float startRoll) const;
    float ConfirmDuration(float startRoll) const;

    std::unique_ptr<Engine::Component> Clone() const override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void SetRoll(float degrees);
    Engine::Routine CoCancel();
    Engine::Routine CoConfirm(bool confirmRight);
};

}  // namespace Game
