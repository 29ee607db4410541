/*
 * Reads the hidden command's pass code from a JSON asset and accepts it only in the right form.
 * Load fetches the parsed asset and hands it to Read, which checks the fields. An unreadable
 * asset, a wrong shape or a bad code is logged and leaves the code empty.
 */
#include "Framework/Debug/DebugSettings.h"

#include <algorithm>

#include <fmt/format.h>

#include "Engine/Log/Log.h"
#include "Engine/Storage/Assets.h"

namespace Ostrel::HyperCasual {

namespace {

constexpr std::size_t LargestFile = 64 * 1024;
constexpr std::string_view PasswordField = "hiddenCommandPassword";

// Zero is not among the digits: "12" passes, while "102" and an empty text fail.
bool IsPassword(std::string_view value) {
    return !value.empty() && value.size() <= DebugSettings::MaxPasswordLength &&
           std::all_of(value.begin(), value.end(), [](char c) { return c >= '1' && c <= '9'; });
}

}  // namespace

DebugSettings DebugSettings::Load(const Engine::Assets& assets) {
    // A fault is told by its place: the text around it may be the pass code.
    const std::optional<Engine::Json> json = assets.LoadJson(AssetPath, LargestFile, Engine::JsonText::Secret);
    if (!json) {
        Engine::Log::Warning(fmt::format("{}: not read; the hidden command stays locked", AssetPath));
        return {};
    }
    return Read(*json, AssetPath);
}

DebugSettings DebugSettings::Read(const Engine::Json& json, std::string_view fileName) {
    DebugSettings settings;
    if (!json.is_object()) {
        Engine::Log::Error(fmt::format("{}: expected an object; the hidden command stays locked", fileName));
        return settings;
    }
    // A faulty field is logged and skipped and the loop goes on, so one fault does not hide the
    // next.
    for (const auto& [key, value] : json.items()) {
        if (key != PasswordField) {
            Engine::Log::Warning(fmt::format("{}: {}: unknown field; ignored", fileName, key));
            continue;
        }
        // is_string has to be tested first, since get_ref to a string is valid only on a string
        // value.
        if (!value.is_string() || !IsPassword(value.get_ref<const std::string&>())) {
            // The code itself stays out of the log: it is the one thing the file keeps secret.
            Engine::Log::Error(fmt::format("{}: {}: expected 1 to {} of the digits 1 to 9; the hidden command stays "
                                           "locked",
                                           fileName, key, MaxPasswordLength));
            continue;
        }
        settings.hiddenCommandPassword = value.get<std::string>();
    }
    return settings;
}

}  // namespace Ostrel::HyperCasual
