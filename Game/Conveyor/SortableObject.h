#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Routines/Routine.h"

namespace Game {

// One item of a sortable queue: it tilts with the finger, springs back on a cancel and leaves
// to one side on a confirm. The animations run as routines on the item; the handles they
// return can be awaited.
class SortableObject : public Engine::Component {
public:
    virtual bool IsRight() const = 0;
    virtual void SetSlideValue(float slideRatio) = 0;
    virtual Engine::RoutineHandle CancelSlide() = 0;
    virtual Engine::RoutineHandle Confirm(bool confirmRight) = 0;

protected:
    SortableObject() = default;
    SortableObject(const SortableObject&) = default;
};

}  // namespace Game
