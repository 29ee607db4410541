#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Routines/Routine.h"

namespace Game {

class GameModel;
class SortableObject;

// A row of items that the player sorts to the left or to the right, always acting on its front
// item. The input states drive it: Slide on every finger move, then Cancel or Confirm once per
// released touch, waiting on the returned handle before the next touch.
class SortableQueue : public Engine::Component {
public:
    virtual SortableObject* ActiveObject() const = 0;
    virtual bool HasQueuedObjects() const = 0;
    virtual void Init(GameModel& model) = 0;
    // slideRatio: horizontal finger travel over the slide width; 0 at rest, positive to the right.
    virtual void Slide(float slideRatio) = 0;
    virtual Engine::RoutineHandle Cancel() = 0;
    // When the handle's wait ends, the front item is the next one.
    virtual Engine::RoutineHandle Confirm(bool confirmRight) = 0;
};

}  // namespace Game
