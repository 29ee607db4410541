#pragma once

#include <optional>
#include <string_view>

#include "Engine/Input/TouchState.h"

namespace Engine {

// The controls a binding path can name. All of them read the touchscreen's primary touch:
//   "<Touchscreen>/primaryTouch"           the whole touch state
//   "<Touchscreen>/primaryTouch/position"  its position (a 2D vector)
//   "<Touchscreen>/primaryTouch/press"     whether the finger is down (a button)
// Paths are matched without regard to case.
enum class InputControl { PrimaryTouch, PrimaryTouchPosition, PrimaryTouchPress };

// The control a binding path names, or nothing for a path this input system does not have.
std::optional<InputControl> FindInputControl(std::string_view path);

// Whether the control's value differs between two states of the primary touch.
bool HasControlChanged(InputControl control, const TouchState& before, const TouchState& after);

// Whether the control is actuated (away from its resting value). For each of the touch's
// controls that is while the finger is on the screen.
bool IsControlActuated(InputControl control, const TouchState& touch);

}  // namespace Engine
