#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Engine/Storage/Json.h"

namespace Sdk::Attribution {

// What the attribution SDK keeps on the device between runs (sdk/attribution_state.json), as a
// real SDK keeps its state: {"delivered": true, "report": <the report it delivered>}.
struct AttributionState {
    bool delivered = false;
    Engine::Json report = Engine::Json::object();  // as the file holds it, compared as JSON

    // The device's attribution id in the report, or "" when it holds none.
    std::string Adid() const;
    bool operator==(const AttributionState&) const = default;
};

// The state in the file's text; nullopt, with why in `error`, when the text is not one the SDK
// writes (no JSON, "delivered" not a bool, "report" not an object).
std::optional<AttributionState> ReadAttributionState(std::string_view text, std::string* error);

// The file's text for the state: one line.
std::string AttributionStateText(const AttributionState& state);

}  // namespace Sdk::Attribution
