#pragma once

#include <cstdint>

namespace Game::Util {

// The four stats a player can upgrade. Range is stored under the word "length" in the growth
// tables and the progress file.
enum class PlayerStatType : std::int32_t {
    FireRate = 0,
    Range = 1,
    Power = 2,
    Income = 3,
};

}  // namespace Game::Util
