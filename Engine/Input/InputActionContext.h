#pragma once

#include <glm/vec2.hpp>

#include "Engine/Input/InputActionPhase.h"
#include "Engine/Input/TouchState.h"

namespace Engine {

class InputAction;

// What an action's started, performed and canceled handlers are given: the action, the phase
// being reported and the value of the control at that moment.
class InputActionContext {
public:
    InputActionContext(InputAction& action, InputActionPhase phase, const TouchState& touch)
        : _action(&action), _phase(phase), _touch(touch) {}

    InputAction& Action() const { return *_action; }
    InputActionPhase Phase() const { return _phase; }
    const TouchState& ReadTouch() const { return _touch; }
    glm::vec2 ReadVector2() const { return _touch.position; }

private:
    InputAction* _action;
    InputActionPhase _phase;
    TouchState _touch;
};

}  // namespace Engine
