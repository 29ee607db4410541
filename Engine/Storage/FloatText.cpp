#include "Engine/Storage/FloatText.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <locale>
#include <sstream>
#include <string>

#include <fmt/format.h>

namespace Engine {

namespace {

// The web build's standard library (libc++ 14) has no floating-point to_chars and from_chars;
// fmt writes the same shortest decimals, and a stream in the classic locale reads them.
#if defined(__cpp_lib_to_chars)
double ReadDouble(std::string_view text) {
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

bool ReadWhole(std::string_view text, float& value) {
    const std::from_chars_result read = std::from_chars(text.data(), text.data() + text.size(), value);
    return read.ec == std::errc() && read.ptr == text.data() + text.size();
}

std::string Shortest(float value) {
    char text[32];
    const std::to_chars_result written = std::to_chars(std::begin(text), std::end(text), value);
    return std::string(text, written.ptr);
}
#else
double ReadDouble(std::string_view text) {
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    double value = 0.0;
    in >> value;
    return value;
}

bool ReadWhole(std::string_view text, float& value) {
    // Only what from_chars takes: no leading space or sign, no hexadecimal.
    if (text.empty() || text.front() == '+' || std::isspace(static_cast<unsigned char>(text.front())) ||
        text.find_first_of("xX") != std::string_view::npos) {
        return false;
    }
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    float read = 0.0f;
    in >> read;
    if (in.fail() || in.peek() != std::char_traits<char>::eof()) return false;
    value = read;
    return true;
}

std::string Shortest(float value) { return fmt::format("{}", value); }
#endif

}  // namespace

double ShortestDouble(float value) {
    const double shortest = ReadDouble(Shortest(value));
    // Rounded twice, decimal to double and double to float, a short form could in principle land
    // on the neighbouring float; the float's exact value never does.
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

bool ParseFloat(std::string_view text, float& value) {
    float read = 0.0f;
    if (!ReadWhole(text, read) || !std::isfinite(read)) return false;
    value = read;
    return true;
}

}  // namespace Engine
