/*
 * Converts an action type's written name to its enumerator, matching case exactly; other text
 * gives nothing.
 */
#include "Engine/Input/InputActionType.h"

namespace Engine {

std::optional<InputActionType> ParseInputActionType(std::string_view name) {
    if (name == "Value") return InputActionType::Value;
    if (name == "Button") return InputActionType::Button;
    if (name == "PassThrough") return InputActionType::PassThrough;
    return std::nullopt;
}

}  // namespace Engine
