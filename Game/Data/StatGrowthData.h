#pragma once

#include <cstdint>

namespace Game::Data {

// How one stat grows with its upgrade level, and what each upgrade costs. Copied by value.
struct StatGrowthData {
    std::int32_t baseValue = 0;              // the value at level 0
    std::int32_t growthCoef = 0;             // growth per level in percent: 110 multiplies by 1.1
    std::int32_t maxValue = 0;               // the cap of the value
    std::int32_t baseCost = 0;               // price of the upgrade from level 0
    std::int32_t costIncrementPerLevel = 0;  // price rise per level

    // baseValue grown geometrically by growthCoef percent per level, rounded to the nearest
    // whole number (halves to even), and maxValue from the first level at which the growth
    // would reach it. The steps are taken in single precision, as the tables were tuned with
    // them, so the values match the designers' sheets exactly.
    std::int32_t GetValueForLevel(std::int32_t level) const;
    // The price of the upgrade from level to level + 1: baseCost + level * costIncrementPerLevel,
    // held at the ends of the 32-bit range instead of wrapping round to a negative price.
    std::int32_t GetCostForLevel(std::int32_t level) const;
    // Whether the value at the level has reached the cap.
    bool IsMaxLevel(std::int32_t level) const;

    bool operator==(const StatGrowthData&) const = default;
};

}  // namespace Game::Data
