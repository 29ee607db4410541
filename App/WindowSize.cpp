/*
 * Splits a size at its first 'x' and accepts it only when both sides parse completely.
 */
#include "App/WindowSize.h"

#include <charconv>

namespace App {

namespace {

// A whole side: digits only, 1 to MaximumWindowSide.
std::optional<int> ParseSide(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first non-digit, so "960x2", the second side of "540x960x2", is refused
    // for its leftover text.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    // from_chars accepts a minus sign, so "-5" gets this far.
    if (value < 1 || value > MaximumWindowSide) return std::nullopt;
    return value;
}

}  // namespace

std::optional<WindowSize> ParseWindowSize(std::string_view text) {
    const std::size_t separator = text.find('x');
    if (separator == std::string_view::npos) return std::nullopt;
    const std::optional<int> width = ParseSide(text.substr(0, separator));
    const std::optional<int> height = ParseSide(text.substr(separator + 1));
    if (!width || !height) return std::nullopt;
    return WindowSize{*width, *height};
}

}  // namespace App
