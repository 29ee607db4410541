/*
 * Text matching behind the lookups of actions and maps: names are compared first, then ids.
 */
#include "Engine/Input/InputNames.h"

#include <algorithm>
#include <cctype>

namespace Engine {

namespace {

std::string_view WithoutBraces(std::string_view text) {
    if (text.size() >= 2 && text.front() == '{' && text.back() == '}') return text.substr(1, text.size() - 2);
    return text;
}

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // The cast is needed because tolower is undefined for negative char values other than EOF.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

bool NamesOrIdentifies(std::string_view nameOrId, std::string_view name, std::string_view id) {
    if (nameOrId.empty()) return false;
    if (EqualsIgnoringCase(nameOrId, name)) return true;
    // Just the caller's text loses its braces: "{a1}" finds the stored id "a1".
    return !id.empty() && EqualsIgnoringCase(WithoutBraces(nameOrId), id);
}

}  // namespace Engine
