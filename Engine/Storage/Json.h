#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Engine/Log/Log.h"

namespace Engine {

// JSON values whose object keys keep their insertion order, so a record written field by field
// comes out in field order.
using Json = nlohmann::ordered_json;

// Parses text into a JSON value. On failure returns nullopt and, if asked, describes the fault
// ("byte 12: <parser message>"). Never throws.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

// The value as one line of JSON without spaces. Invalid UTF-8 in strings is replaced rather than
// failing.
std::string ToCompactText(const Json& json);

// For use inside a record's from_json: reads json[key] into field when the key is present and
// leaves field untouched when it is absent. A present value of the wrong type, or a json that is
// no object, throws an error naming the key, which FromJsonText turns into its error text.
template <class Field>
void ReadJsonField(const Json& json, const char* key, Field& field);

// Plain records: a record type provides, next to its declaration,
//     void to_json(Json& json, const Record& record);
//     void from_json(const Json& json, Record& record);
// and is then written and read with these two.

// The record as compact JSON text, or "" (logged) if its to_json fails.
template <class T>
std::string ToJsonText(const T& record);

// The record read from JSON text, or nullopt when the text is not JSON or a field does not fit
// (described in error, if asked). Never throws.
template <class T>
std::optional<T> FromJsonText(std::string_view text, std::string* error = nullptr);

// How the templates above work.

// What ReadJsonField throws: the key and the converter's own message.
class JsonFieldError : public std::exception {
public:
    JsonFieldError(std::string_view key, std::string_view reason);
    const char* what() const noexcept override { return _message.c_str(); }

private:
    std::string _message;
};

template <class Field>
void ReadJsonField(const Json& json, const char* key, Field& field) {
    if (!json.is_object()) {
        throw JsonFieldError(key, std::string("expected an object holding it, found ") + json.type_name());
    }
    const auto found = json.find(key);
    if (found == json.end()) return;
    try {
        found->get_to(field);
    } catch (const std::exception& exception) {
        throw JsonFieldError(key, exception.what());
    }
}

template <class T>
std::string ToJsonText(const T& record) {
    try {
        const Json json = record;
        return ToCompactText(json);
    } catch (const std::exception& exception) {
        Log::Exception(exception);
        return {};
    }
}

template <class T>
std::optional<T> FromJsonText(std::string_view text, std::string* error) {
    std::optional<Json> json = ParseJson(text, error);
    if (!json) return std::nullopt;
    try {
        return json->template get<T>();
    } catch (const std::exception& exception) {
        if (error) *error = exception.what();
        return std::nullopt;
    }
}

}  // namespace Engine
