#pragma once

#include <string>

#include "Game/Data/PlayerStatType.h"

namespace Game::Data {

// What a stat's power-up button shows.
struct PowerUpDisplayData {
    Util::PlayerStatType type = Util::PlayerStatType::FireRate;
    std::string name;  // the text on the button
    std::string icon;  // the sprite's name; empty for none

    bool operator==(const PowerUpDisplayData&) const = default;
};

}  // namespace Game::Data
