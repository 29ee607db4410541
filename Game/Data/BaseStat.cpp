/*
 * Pairs a stat type with an upgrade level and looks the value up in the design's growth table on
 * request, so no value is stored here.
 */
#include "Game/Data/BaseStat.h"

#include <algorithm>
#include <limits>

#include "Game/Data/GameParameter.h"

namespace Game::Data {

BaseStat::BaseStat(Util::PlayerStatType type, std::int32_t level) : PlayerStat(type), _level(level) {}

BaseStat BaseStat::GenerateFrom(Util::PlayerStatType type, std::int32_t level) { return BaseStat(type, level); }

void BaseStat::Add(const BaseStat& stat) {
    if (stat.Type() != _type) return;
    // Summed in 64 bits so the addition cannot overflow before the clamp: 2147483647 plus 1 is
    // held at 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(_level) + stat.Level();
    _level = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                                std::numeric_limits<std::int32_t>::max()));
}

std::int32_t BaseStat::Value(const GameParameter& design) const {
    return design.GetPowerUpData(_type).GetValueForLevel(_level);
}

}  // namespace Game::Data
