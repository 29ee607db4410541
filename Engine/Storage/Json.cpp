#include "Engine/Storage/Json.h"

#include <algorithm>

#include <fmt/format.h>

namespace Engine {

namespace {

// A fault's message is kept to one short line, however long the token that caused it.
constexpr std::size_t LongestReason = 160;
constexpr std::size_t LongestToken = 24;

std::string Shortened(std::string text, std::size_t longest) {
    if (text.size() > longest) text = text.substr(0, longest - 3) + "...";
    return text;
}

// Where and why a text stops being JSON. Json::parse throws some faults without their place (a
// number beyond the range of a double is an out_of_range error, not a parse_error), but the
// parser tells every fault to its event handler with the place; this handler listens for
// nothing else.
class FaultFinder final : public Json::json_sax_t {
public:
    bool found = false;
    std::size_t position = 0;  // bytes read up to and including the faulty one
    std::string token;
    int id = 0;
    std::string message;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t where, const std::string& lastToken, const Json::exception& fault) override {
        found = true;
        position = where;
        token = lastToken;
        id = fault.id;
        message = fault.what();
        return false;
    }
};

// A parse error's message without the "; last read: '...'" that quotes the text, keeping the
// "; expected <token>" after it, whose token names come from the library's short list.
std::string WithoutLastRead(std::string_view message) {
    constexpr std::string_view LastRead = "; last read: '";
    const std::size_t quote = message.find(LastRead);
    if (quote == std::string_view::npos) return std::string(message);
    constexpr std::string_view Expectations[] = {
        "; expected '['", "; expected '{'", "; expected ']'", "; expected '}'", "; expected ':'", "; expected ','",
        "; expected string literal", "; expected number literal", "; expected end of input",
        "; expected '[', '{', or a literal"};
    for (const std::string_view expected : Expectations) {
        if (message.size() - quote > expected.size() && message.ends_with(expected)) {
            return std::string(message.substr(0, quote)) + std::string(expected);
        }
    }
    return std::string(message.substr(0, quote));
}

// The library's message without its "[json.exception.parse_error.101] parse error at line 1,
// column 8: " preamble, whose place this file gives itself. Of a secret text, without the
// "; last read: '...'" that quotes it, and a number beyond range is not shown.
std::string Reason(const FaultFinder& fault, JsonText kind) {
    constexpr std::string_view Beyond = "number beyond the range of a double";
    if (fault.id == 406) {
        return kind == JsonText::Secret ? std::string(Beyond)
                                        : fmt::format("{}: {}", Beyond, Shortened(fault.token, LongestToken));
    }
    std::string_view text = fault.message;
    if (const std::size_t tag = text.find("] "); tag != std::string_view::npos) text.remove_prefix(tag + 2);
    const std::size_t colon = text.find(": ");
    if (text.rfind("parse error", 0) == 0 && colon != std::string_view::npos) text.remove_prefix(colon + 2);
    if (kind == JsonText::Secret) return Shortened(WithoutLastRead(text), LongestReason);
    return Shortened(std::string(text), LongestReason);
}

// "line 3, column 12 (byte 40)", counted from 1, of the byte the parser stopped at, or of the
// first byte of a number beyond range (the parser stops just after it).
std::string Place(std::string_view text, const FaultFinder& fault) {
    const std::size_t back = fault.id == 406 ? fault.token.size() : 1;
    const std::size_t start = std::min(fault.position - std::min(fault.position, back), text.size());
    const std::string_view before = text.substr(0, start);
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
    return fmt::format("line {}, column {} (byte {})", line, start - lineStart + 1, start + 1);
}

}  // namespace

JsonFieldError::JsonFieldError(std::string_view key, std::string_view reason)
    : _message(fmt::format("field '{}': {}", key, reason)) {}

std::string NumberMisfit(const Json& value, std::int64_t min, std::uint64_t max) {
    return fmt::format("must be a whole number from {} to {}, found {}", min, max, value.dump());
}

std::string NumberMisfit(const Json& value, double largest) {
    return fmt::format("must be a number from {:g} to {:g}, found {}", -largest, largest, value.dump());
}

std::optional<Json> ParseJson(std::string_view text, std::string* error, JsonText kind) {
    try {
        return Json::parse(text);
    } catch (const std::exception& exception) {
        if (!error) return std::nullopt;
        // Parsing again to find the place costs nothing on the way of a good file.
        FaultFinder fault;
        try {
            Json::sax_parse(text, &fault);
        } catch (const std::exception&) {
            fault.found = false;
        }
        if (fault.found) {
            *error = fmt::format("{}: {}", Place(text, fault), Reason(fault, kind));
        } else {
            *error = kind == JsonText::Secret ? "not valid JSON" : exception.what();
        }
    }
    return std::nullopt;
}

std::string ToCompactText(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace Engine
