#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class InputActionAsset;

// Builds an asset from the JSON action description. On failure gives null and puts into
// `error` one line saying what is wrong, naming the key (for example "missing key
// 'maps[0].actions[0].type'") or, for text that is not JSON, the line and column of the fault.
// Logs nothing itself and never throws.
std::unique_ptr<InputActionAsset> ReadInputActionAsset(std::string_view json, std::string& error);

}  // namespace Engine
