#pragma once

#include <optional>
#include <string_view>

namespace Engine {

// How an action reacts to its control:
//   Value        follows a value: Started when the control is actuated, Performed on every
//                change, a last Performed and then Canceled when it comes to rest.
//   Button       follows a press: Started and Performed on press, Canceled on release.
//   PassThrough  Performed on every change, with no start or cancel of its own.
enum class InputActionType { Value, Button, PassThrough };

// "Value", "Button" or "PassThrough" as written in action descriptions.
std::optional<InputActionType> ParseInputActionType(std::string_view name);

}  // namespace Engine
