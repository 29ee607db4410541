#pragma once

#include <string_view>

namespace Engine {

// Where an action stands. Disabled until enabled; Waiting for its control; Started and then
// Performed while the control is actuated; Canceled only while its canceled handlers run.
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

std::string_view InputActionPhaseName(InputActionPhase phase);

}  // namespace Engine
