#pragma once

#include <cstdint>

namespace Game::Util {

// The object layers of the game's scenes, as numbered in the engine's layer settings.
// Layers 3 and 10 exist but carry no name.
enum class LayerEnum : std::int32_t {
    Default = 0,
    TransparentFX = 1,
    IgnoreRaycast = 2,
    Water = 4,
    UI = 5,
    Player = 6,
    ActiveEnemy = 7,
    InactiveEnemy = 8,
    Bullet = 9,
    ActiveGoal = 11,
    ClearedGoal = 12,
};

}  // namespace Game::Util
