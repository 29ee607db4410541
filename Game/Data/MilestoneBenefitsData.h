#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Game/Data/MilestoneBenefitsStat.h"

namespace Game::Data {

// One milestone: how many stages to clear to earn it, its pictures, and the stat levels it
// grants (one entry per stat).
struct MilestoneBenefitsData {
    std::int32_t requiredStep = 4;
    std::string sprite;    // thumbnail
    std::string bgSprite;  // background picture
    std::vector<MilestoneBenefitsStat> stats;
};

}  // namespace Game::Data
