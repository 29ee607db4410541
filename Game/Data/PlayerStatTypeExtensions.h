#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Game/Data/PlayerStatType.h"

namespace Game::Util {

// Texts shown for a stat on buttons and result panels.
class PlayerStatTypeExtensions {
public:
    PlayerStatTypeExtensions() = delete;

    // "Fire Rate", "Range", "Power", "Income"; any other value gives its number ("7").
    static std::string ToDisplayName(PlayerStatType type);
    // The inline sprite tag of the stat's icon, e.g. <sprite name="icon_power">.
    // Any other value is logged as an error naming the argument "type" and gives "".
    static std::string ToSpriteName(PlayerStatType type);
    // The pattern of a stat increase, "+{0}" for every stat (the increase goes in place of {0}).
    // Any other value is logged as an error naming the argument "type" and gives "".
    static std::string ToDisplayFormat(PlayerStatType type);

    // The stat of a member name as designers write it in the assets ("FireRate", "Range",
    // "Power", "Income"), or nullopt for any other text.
    static std::optional<PlayerStatType> FromMemberName(std::string_view name);
};

}  // namespace Game::Util
