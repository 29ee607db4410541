/*
 * Turns a milestone's grant into a growth-table value by adding up three sources of levels and
 * looking up the sum for the stat's type.
 */
#include "Game/Data/MilestoneBenefitsStat.h"

#include <algorithm>
#include <limits>

#include "Game/Data/GameParameter.h"

namespace Game::Data {

MilestoneBenefitsStat::MilestoneBenefitsStat(Util::PlayerStatType type, std::int32_t level, std::int32_t loopModifier)
    : BaseStat(type, level), _loopModifier(loopModifier) {}

std::int32_t MilestoneBenefitsStat::Value(const GameParameter& design) const {
    const std::int64_t before = _beforeStat ? _beforeStat->Level() : 0;
    // Summed in 64 bits so nothing overflows before the clamp: level 2, modifier 1, loop count 3
    // and player level 5 give 10.
    const std::int64_t level = static_cast<std::int64_t>(_level) +
                               static_cast<std::int64_t>(_loopModifier) * _loopCount + before;
    const std::int64_t clamped = std::clamp<std::int64_t>(level, std::numeric_limits<std::int32_t>::min(),
                                                          std::numeric_limits<std::int32_t>::max());
    return design.GetPowerUpData(_type).GetValueForLevel(static_cast<std::int32_t>(clamped));
}

}  // namespace Game::Data
