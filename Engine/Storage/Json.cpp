#include "Engine/Storage/Json.h"

#include <fmt/format.h>

namespace Engine {

JsonFieldError::JsonFieldError(std::string_view key, std::string_view reason)
    : _message(fmt::format("field '{}': {}", key, reason)) {}

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& exception) {
        if (error) *error = fmt::format("byte {}: {}", exception.byte, exception.what());
    } catch (const std::exception& exception) {
        if (error) *error = exception.what();
    }
    return std::nullopt;
}

std::string ToCompactText(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace Engine
