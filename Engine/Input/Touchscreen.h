#pragma once

#include <glm/vec2.hpp>

#include "Engine/Input/TouchState.h"

namespace Engine {

// A raw event of one finger, as the platform (or the mouse, or a script) reports it.
struct TouchEvent {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::None;
    glm::vec2 position{0.0f, 0.0f};
};

// The touchscreen device. It follows one finger, the primary touch: the first finger that goes
// down. Other fingers are ignored while it is down, and stay ignored after it lifts; the next
// finger to go down becomes the primary touch. After the finger lifts the primary touch keeps
// its last state (Ended or Canceled) until the next one begins.
// The input system feeds it; changes made here directly reach no action.
class Touchscreen {
public:
    const TouchState& PrimaryTouch() const { return _primaryTouch; }

    // Applies one event at the given clock time. Says whether the primary touch changed.
    bool Apply(const TouchEvent& event, double time);
    // A touch in progress that did not move this frame becomes Stationary, once.
    // Says whether the primary touch changed.
    bool MarkStationary();

private:
    bool Begin(const TouchEvent& event, double time);
    bool MoveTo(TouchPhase phase, glm::vec2 position);

    TouchState _primaryTouch;
};

}  // namespace Engine
