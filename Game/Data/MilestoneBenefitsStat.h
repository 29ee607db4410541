#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "Game/Data/BaseStat.h"

namespace Game::Data {

// The levels a milestone benefit grants to one stat. Its value is the stat's value once the
// benefit, the loop bonus and the player's own level are added together.
//
// The loop count and the player's stat are scratch values set just before Value is read; the
// milestone table itself is never changed, so set them on a copy of its entry.
class MilestoneBenefitsStat : public BaseStat {
public:
    MilestoneBenefitsStat(Util::PlayerStatType type, std::int32_t level, std::int32_t loopModifier = 1);

    // Levels added for every pass through the milestone table.
    std::int32_t LoopModifier() const { return _loopModifier; }
    void SetLoopCount(std::int32_t loopCount) { _loopCount = loopCount; }
    // The player's current level of the stat; nullopt counts as level 0.
    void SetBeforeStat(std::optional<BaseStat> beforeStat) { _beforeStat = std::move(beforeStat); }

    // The growth-table value at level + loopModifier * loopCount + the player's level.
    std::int32_t Value(const GameParameter& design) const override;

private:
    std::int32_t _loopModifier;
    std::int32_t _loopCount = 0;
    std::optional<BaseStat> _beforeStat;
};

}  // namespace Game::Data
