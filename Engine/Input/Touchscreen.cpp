#include "Engine/Input/Touchscreen.h"

namespace Engine {

bool Touchscreen::Apply(const TouchEvent& event, double time) {
    if (event.phase == TouchPhase::Began) return Begin(event, time);
    if (event.phase == TouchPhase::None) return false;

    // Moves and ends only count for the finger that holds the primary touch.
    if (!_primaryTouch.IsInProgress() || _primaryTouch.touchId != event.fingerId) return false;
    return MoveTo(event.phase, event.position);
}

bool Touchscreen::MarkStationary() {
    if (!_primaryTouch.IsInProgress() || _primaryTouch.phase == TouchPhase::Stationary) return false;
    _primaryTouch.phase = TouchPhase::Stationary;
    _primaryTouch.delta = {0.0f, 0.0f};
    return true;
}

bool Touchscreen::Begin(const TouchEvent& event, double time) {
    // A second finger going down while the first is still on the screen is not followed.
    if (_primaryTouch.IsInProgress() && _primaryTouch.touchId != event.fingerId) return false;

    // A Began from the finger already followed means its end was lost: it starts afresh.
    _primaryTouch = TouchState{
        .touchId = event.fingerId,
        .position = event.position,
        .startPosition = event.position,
        .delta = {0.0f, 0.0f},
        .phase = TouchPhase::Began,
        .startTime = time,
    };
    return true;
}

bool Touchscreen::MoveTo(TouchPhase phase, glm::vec2 position) {
    const bool moved = position != _primaryTouch.position;
    // A move that goes nowhere, or a repeated Stationary, changes nothing.
    if (phase == TouchPhase::Moved && !moved) return false;
    if (phase == _primaryTouch.phase && !moved) return false;

    _primaryTouch.delta = position - _primaryTouch.position;
    _primaryTouch.position = position;
    _primaryTouch.phase = phase;
    return true;
}

}  // namespace Engine
