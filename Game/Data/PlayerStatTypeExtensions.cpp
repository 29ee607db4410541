/*
 * Answers text questions about a stat from one constant table, searched by enum value or, in the
 * other direction, by member name. A value without a row gets a fallback: its number as display
 * name, an empty string and a logged error for sprite and format.
 */
#include "Game/Data/PlayerStatTypeExtensions.h"

#include <cstdint>

#include <fmt/format.h>

#include "Engine/Log/Log.h"

namespace Game::Util {

namespace {

struct StatTexts {
    PlayerStatType type;
    const char* memberName;
    const char* displayName;
    const char* spriteName;
    const char* displayFormat;
};

// A new stat needs a row here; without one the lookups treat it as out of range.
constexpr StatTexts Texts[] = {
    {PlayerStatType::FireRate, "FireRate", "Fire Rate", "<sprite name=\"icon_firerate\">", "+{0}"},
    {PlayerStatType::Range, "Range", "Range", "<sprite name=\"icon_range\">", "+{0}"},
    {PlayerStatType::Power, "Power", "Power", "<sprite name=\"icon_power\">", "+{0}"},
    {PlayerStatType::Income, "Income", "Income", "<sprite name=\"icon_income\">", "+{0}"},
};

// The pointer leads into the constant table and stays valid for the whole run. Null arises when an
// integer without a row, such as 7, was cast to the enum.
const StatTexts* Find(PlayerStatType type) {
    for (const StatTexts& texts : Texts) {
        if (texts.type == type) return &texts;
    }
    return nullptr;
}

void LogOutOfRange(const char* operation, PlayerStatType type) {
    Engine::Log::Error(fmt::format("PlayerStatTypeExtensions.{}: argument 'type' is out of range: {} is no stat",
                                   operation, static_cast<std::int32_t>(type)));
}

}  // namespace

std::string PlayerStatTypeExtensions::ToDisplayName(PlayerStatType type) {
    const StatTexts* texts = Find(type);
    return texts ? texts->displayName : std::to_string(static_cast<std::int32_t>(type));
}

std::string PlayerStatTypeExtensions::ToSpriteName(PlayerStatType type) {
    const StatTexts* texts = Find(type);
    if (!texts) {
        LogOutOfRange("ToSpriteName", type);
        return {};
    }
    return texts->spriteName;
}

std::string PlayerStatTypeExtensions::ToDisplayFormat(PlayerStatType type) {
    const StatTexts* texts = Find(type);
    if (!texts) {
        LogOutOfRange("ToDisplayFormat", type);
        return {};
    }
    return texts->displayFormat;
}

std::optional<PlayerStatType> PlayerStatTypeExtensions::FromMemberName(std::string_view name) {
    for (const StatTexts& texts : Texts) {
        // The match is exact, case and spaces included: "FireRate" is found, "Fire Rate" is not.
        if (name == texts.memberName) return texts.type;
    }
    return std::nullopt;
}

}  // namespace Game::Util
