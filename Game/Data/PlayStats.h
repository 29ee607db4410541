#pragma once

#include <cstdint>

namespace Game::Data {

class GameParameter;

struct GameData;

// What the player's stat levels do to a level when the economy is on, each in proportion to the
// stat's value over its table's base value (the value at level 0):
// - Power multiplies the damage of every bullet;
// - Fire Rate shortens the front bullet's swing off the conveyor, so the cannon fires sooner and
//   the next swipe comes sooner (at 300 % the swing takes a third of its time);
// - Range carries the bullets further down the lane (EconomyData::bulletReachAtBaseRange at the
//   base value), so enemies are hit sooner after they appear.
struct PlayStats {
    float damageScale = 1.0f;
    float swingScale = 1.0f;  // of the swing's duration
    float bulletReach = 0.0f;  // metres

    // From the stat levels of the progress and the design data.
    static PlayStats From(const GameData& progress, const GameParameter& design);
    // The damage of a bullet of the template's power.
    std::int64_t Damage(std::int64_t templatePower) const;
};

}  // namespace Game::Data
