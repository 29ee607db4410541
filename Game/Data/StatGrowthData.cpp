#include "Game/Data/StatGrowthData.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Game::Data {

namespace {

constexpr std::int64_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t Int32Max = std::numeric_limits<std::int32_t>::max();

// Rounds to the nearest whole number, halves to the even neighbour (the default rounding mode),
// keeping the result inside the 32-bit range; a value that is not a number gives 0.
std::int32_t RoundToInt32(double value) {
    if (std::isnan(value)) return 0;
    const double rounded = std::nearbyint(value);
    if (rounded <= static_cast<double>(Int32Min)) return static_cast<std::int32_t>(Int32Min);
    if (rounded >= static_cast<double>(Int32Max)) return static_cast<std::int32_t>(Int32Max);
    return static_cast<std::int32_t>(rounded);
}

}  // namespace

std::int32_t StatGrowthData::GetValueForLevel(std::int32_t level) const {
    const float coef = static_cast<float>(growthCoef) / 100.0f;
    const float quotient = static_cast<float>(maxValue) / static_cast<float>(baseValue);
    // The level at which the growth reaches the cap. It is not a number for a flat table whose
    // cap equals its base, or an all-zero table; then the cap test never applies.
    const float capLevel =
        static_cast<float>(std::log(static_cast<double>(quotient)) / std::log(static_cast<double>(coef)));
    const float levelAsFloat = static_cast<float>(level);
    if (capLevel <= levelAsFloat) return maxValue;

    const float growth = static_cast<float>(std::pow(static_cast<double>(coef), static_cast<double>(levelAsFloat)));
    const float value = growth * static_cast<float>(baseValue);
    return RoundToInt32(static_cast<double>(value));
}

std::int32_t StatGrowthData::GetCostForLevel(std::int32_t level) const {
    const std::int64_t cost = static_cast<std::int64_t>(baseCost) +
                              static_cast<std::int64_t>(level) * static_cast<std::int64_t>(costIncrementPerLevel);
    return static_cast<std::int32_t>(std::clamp(cost, Int32Min, Int32Max));
}

bool StatGrowthData::IsMaxLevel(std::int32_t level) const { return GetValueForLevel(level) >= maxValue; }

}  // namespace Game::Data
