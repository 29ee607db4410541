#pragma once

#include <string>
#include <string_view>

#include "Engine/Storage/Assets.h"
#include "Engine/Storage/Json.h"

namespace Ostrel::HyperCasual {

// The product's debug settings, from the asset "Product/Debug" (Assets/Product/Debug.json):
//   {"hiddenCommandPassword": "79315"}
// the pass code of the hidden command, one to 32 of the digits 1 to 9. A missing file, a
// malformed one or a code of another form is logged (one line naming the file and the field, or
// the line and column of a syntax fault, never the code) and leaves the code empty: the hidden
// command then stays locked. Unknown fields are logged and ignored.
struct DebugSettings {
    static constexpr std::string_view AssetPath = "Product/Debug";
    static constexpr std::size_t MaxPasswordLength = 32;

    std::string hiddenCommandPassword;

    static DebugSettings Load(const Engine::Assets& assets);
    static DebugSettings Read(const Engine::Json& json, std::string_view fileName);
};

}  // namespace Ostrel::HyperCasual
