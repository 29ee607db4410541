#pragma once

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "Engine/Log/Log.h"

namespace Engine {

// JSON values whose object keys keep their insertion order, so a record written field by field
// comes out in field order.
using Json = nlohmann::ordered_json;

// What a fault's description may show of the text. The parser's own message quotes the text it
// read last, which in a file of keys, tokens or pass codes may be the secret itself: such a
// file's faults are told by their place and kind only.
enum class JsonText { Quotable, Secret };

// Parses text into a JSON value. On failure returns nullopt and, if asked, describes the fault
// in one line, with where it starts: "line 3, column 12 (byte 40): <what is wrong>"; for a
// Secret text nothing of the text itself. Never throws, not even for a number beyond the range
// of a double.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr,
                              JsonText kind = JsonText::Quotable);

// The value as one line of JSON without spaces. Invalid UTF-8 in strings is replaced rather than
// failing.
std::string ToCompactText(const Json& json);

// For use inside a record's from_json: reads json[key] into field when the key is present and
// leaves field untouched when it is absent. A present value of the wrong type, a number the
// field cannot hold (3e9 for an int, 3.4e39 for a float, 2.5 for any integer), or a json that
// is no object, throws an error naming the key, which FromJsonText turns into its error text.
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

// Whether a JSON number keeps its value in an arithmetic field: a whole number inside an
// integer type's range, or a number inside a floating type's range. A plain conversion would
// wrap, cut or overflow the others.
template <class Number>
bool NumberFits(const Json& value) {
    static_assert(std::is_arithmetic_v<Number> && !std::is_same_v<Number, bool>);
    using Limits = std::numeric_limits<Number>;
    if constexpr (std::is_integral_v<Number>) {
        if (value.is_number_unsigned()) {
            return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max());
        }
        if (value.is_number_integer()) {
            const std::int64_t number = value.get<std::int64_t>();
            return number >= static_cast<std::int64_t>(Limits::min()) &&
                   (number < 0 || static_cast<std::uint64_t>(number) <= static_cast<std::uint64_t>(Limits::max()));
        }
        // The type's bounds as doubles: min is 0 or minus a power of two, max + 1 a power of two.
        const double number = value.get<double>();
        return number == std::trunc(number) && number >= static_cast<double>(Limits::min()) &&
               number < std::ldexp(1.0, Limits::digits);
    } else {
        return std::fabs(value.get<double>()) <= static_cast<double>(Limits::max());
    }
}

// What a field's error says about a number that does not fit it.
std::string NumberMisfit(const Json& value, std::int64_t min, std::uint64_t max);
std::string NumberMisfit(const Json& value, double largest);

template <class Field>
void ReadJsonField(const Json& json, const char* key, Field& field) {
    if (!json.is_object()) {
        throw JsonFieldError(key, std::string("expected an object holding it, found ") + json.type_name());
    }
    const auto found = json.find(key);
    if (found == json.end()) return;
    if constexpr (std::is_arithmetic_v<Field> && !std::is_same_v<Field, bool>) {
        using Limits = std::numeric_limits<Field>;
        if (found->is_number() && !NumberFits<Field>(*found)) {
            if constexpr (std::is_integral_v<Field>) {
                throw JsonFieldError(key, NumberMisfit(*found, static_cast<std::int64_t>(Limits::min()),
                                                       static_cast<std::uint64_t>(Limits::max())));
            } else {
                throw JsonFieldError(key, NumberMisfit(*found, static_cast<double>(Limits::max())));
            }
        }
    }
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
