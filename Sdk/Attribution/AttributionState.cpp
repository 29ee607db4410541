/*
 * Converts the attribution SDK's saved state to one line of JSON and back, refusing text whose
 * fields have the wrong type.
 */
#include "Sdk/Attribution/AttributionState.h"

namespace Sdk::Attribution {

// Reading does not check the id, so a report whose "adid" is missing or not a string is accepted
// and gives "" here.
std::string AttributionState::Adid() const {
    const auto adid = report.find("adid");
    return adid != report.end() && adid->is_string() ? adid->get<std::string>() : std::string();
}

std::optional<AttributionState> ReadAttributionState(std::string_view text, std::string* error) {
    std::string parseError;
    const std::optional<Engine::Json> json = Engine::ParseJson(text, &parseError);
    // `error` may be null, and it is written only on a refusal: after a success it still holds
    // whatever the caller had in it.
    const auto refuse = [&](std::string why) -> std::optional<AttributionState> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (!json) return refuse(parseError.empty() ? "not JSON" : parseError);
    if (!json->is_object()) return refuse("not a JSON object");
    const auto delivered = json->find("delivered");
    if (delivered == json->end() || !delivered->is_boolean()) return refuse("\"delivered\" is not true or false");
    const auto report = json->find("report");
    if (report == json->end() || !report->is_object()) return refuse("\"report\" is not an object");
    return AttributionState{delivered->get<bool>(), *report};
}

std::string AttributionStateText(const AttributionState& state) {
    return Engine::ToCompactText(Engine::Json{{"delivered", state.delivered}, {"report", state.report}}) + "\n";
}

}  // namespace Sdk::Attribution
