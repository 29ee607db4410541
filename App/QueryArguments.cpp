/*
 * Turns a page's query string into a list of command-line arguments. QueryArguments cuts the text
 * into pairs at each '&', decodes name and value separately, then picks a branch by name. The two
 * name tables cover parameters that map straight to an option of the same name; the others have a
 * branch each. Arguments keep the order of the query, and a repeated parameter is added again.
 */
#include "App/QueryArguments.h"

#include <array>
#include <filesystem>

namespace App {

namespace {

constexpr std::array<std::string_view, 2> Switches = {"bot", "verbose"};
constexpr std::array<std::string_view, 5> Values = {"seed", "levels", "level", "frames", "showcase"};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// application/x-www-form-urlencoded: '+' is a space, %XX a byte; a broken escape stays as it is.
std::string Decode(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            decoded += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            // The digits combine high first: "%2B" gives 2 * 16 + 11 = 43, a literal '+', which
            // the skip below keeps from being read again as a space.
            decoded += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

// An empty value counts as on, so "bot" and "bot=" both work as "bot=1" does.
bool IsOn(std::string_view value) { return value.empty() || value == "1" || value == "true"; }

// A relative path that stays inside the folder it is read from.
bool StaysInside(const std::filesystem::path& path) {
    // Joining an absolute path onto the assets folder would replace the folder, so it is refused
    // here.
    if (path.empty() || path.is_absolute()) return false;
    for (const std::filesystem::path& part : path) {
        if (part == "..") return false;
    }
    return true;
}

template <std::size_t N>
bool IsOneOf(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::string_view known : names) {
        if (known == name) return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> QueryArguments(std::string_view query, std::string_view assetsFolder,
                                        std::string_view playerFolder) {
    std::vector<std::string> arguments{"brackwall"};
    if (query.starts_with('?')) query.remove_prefix(1);
    while (!query.empty()) {
        const std::size_t end = std::min(query.find('&'), query.size());
        const std::string_view pair = query.substr(0, end);
        // The last pair has no '&' after it; the cap keeps the removal within the text.
        query.remove_prefix(std::min(end + 1, query.size()));
        const std::size_t equals = pair.find('=');
        // Splitting comes before decoding, so an escaped '&' or '=' stays part of its name or
        // value.
        const std::string name = Decode(pair.substr(0, equals));
        const std::string value = equals == std::string_view::npos ? std::string() : Decode(pair.substr(equals + 1));
        if (IsOneOf(Switches, name)) {
            if (IsOn(value)) arguments.push_back("--" + name);
        } else if (IsOneOf(Values, name)) {
            arguments.push_back("--" + name);
            // The value goes in unchecked as an argument of its own, even when empty.
            arguments.push_back(value);
        } else if (name == "save") {
            if (IsOn(value)) arguments.insert(arguments.end(), {"--data-dir", std::string(playerFolder)});
        } else if (name == "clock") {
            if (value == "fixed") arguments.push_back("--fixed-clock");
        } else if (name == "trace") {
            if (IsOn(value)) arguments.insert(arguments.end(), {"--trace", "/dev/stdout"});
        } else if (name == "sdk-config") {
            // The check sees the decoded value, so "%2E%2E" is refused just as ".." is.
            if (StaysInside(value)) {
                arguments.insert(arguments.end(), {"--sdk-config", (std::filesystem::path(assetsFolder) / value).string()});
            }
        }
    }
    return arguments;
}

}  // namespace App
