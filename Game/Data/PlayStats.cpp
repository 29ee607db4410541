#include "Game/Data/PlayStats.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Game/Data/GameData.h"
#include "Game/Data/GameParameter.h"

namespace Game::Data {

namespace {

// The stat's value at the level over its base value; 1 for a table without a base.
float Scale(const GameParameter& design, Util::PlayerStatType type, std::int32_t level) {
    const StatGrowthData table = design.GetPowerUpData(type);
    if (table.baseValue <= 0) return 1.0f;
    return static_cast<float>(table.GetValueForLevel(level)) / static_cast<float>(table.baseValue);
}

}  // namespace

PlayStats PlayStats::From(const GameData& progress, const GameParameter& design) {
    PlayStats stats;
    stats.damageScale = Scale(design, Util::PlayerStatType::Power, progress.powerLevel);
    const float fireRate = Scale(design, Util::PlayerStatType::FireRate, progress.fireRateLevel);
    stats.swingScale = fireRate > 0.0f ? 1.0f / fireRate : 1.0f;
    stats.bulletReach =
        design.Economy().bulletReachAtBaseRange * Scale(design, Util::PlayerStatType::Range, progress.lengthLevel);
    return stats;
}

std::int64_t PlayStats::Damage(std::int64_t templatePower) const {
    // The design data keeps powers and values far below this; the cap only guards the conversion.
    constexpr double Largest = 1e15;
    const double damage = std::round(static_cast<double>(templatePower) * static_cast<double>(damageScale));
    return static_cast<std::int64_t>(std::clamp(damage, 1.0, Largest));
}

}  // namespace Game::Data
