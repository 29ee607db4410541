#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Data/StatGrowthData.h"

namespace {

using Game::Data::StatGrowthData;

struct GrowthCase {
    const char* name;
    StatGrowthData table;
    std::vector<std::int32_t> valuesFromLevel0;
};

TEST(StatGrowthDataTest, ValueGrowsGeometricallyRoundsHalvesToEvenAndStopsAtTheCap) {
    const GrowthCase cases[] = {
        // The cap level is log(3) / log(1.1) = 11.53, so level 12 is the first at the cap.
        {"ten percent to 300", {100, 110, 300, 0, 0}, {100, 110, 121, 133, 146, 161, 177, 195, 214, 236, 259, 285, 300, 300, 300}},
        {"a quarter to 1000", {100, 125, 1000, 0, 0}, {100, 125, 156, 195, 244, 305, 381, 477, 596, 745, 931, 1000, 1000}},
        // 2 * 1.25 = 2.5 rounds to the even 2.
        {"small values", {2, 125, 100, 0, 0}, {2, 2, 3, 4, 5, 6, 8, 10}},
        // No growth and a cap above the base: the cap level is infinite, the value never moves.
        {"flat below a higher cap", {50, 100, 80, 0, 0}, {50, 50, 50, 50}},
        // No growth, cap equal to base: the cap level is not a number, the growth decides.
        {"flat at the cap", {50, 100, 50, 0, 0}, {50, 50, 50}},
        {"all zero", {0, 0, 0, 0, 0}, {0, 0, 0}},
    };
    for (const GrowthCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::size_t level = 0; level < c.valuesFromLevel0.size(); ++level) {
            EXPECT_EQ(c.table.GetValueForLevel(static_cast<std::int32_t>(level)), c.valuesFromLevel0[level])
                << "level " << level;
        }
    }
}

TEST(StatGrowthDataTest, AValueOutsideThe32BitRangeIsHeldAtItsEndInsteadOfWrapping) {
    // A negative growth has no cap level; its values swing beyond the range in both directions.
    const StatGrowthData table{1'000'000, -1000, 100, 0, 0};

    EXPECT_EQ(table.GetValueForLevel(3), -1'000'000'000);
    EXPECT_EQ(table.GetValueForLevel(4), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(table.GetValueForLevel(5), std::numeric_limits<std::int32_t>::min());
}

TEST(StatGrowthDataTest, CostRisesByTheIncrementPerLevelAndNeverWrapsNegative) {
    const StatGrowthData table{100, 110, 300, 50, 25};
    EXPECT_EQ(table.GetCostForLevel(0), 50);
    EXPECT_EQ(table.GetCostForLevel(1), 75);
    EXPECT_EQ(table.GetCostForLevel(2), 100);

    const StatGrowthData steep{100, 110, 300, 1000, 1'000'000};
    EXPECT_EQ(steep.GetCostForLevel(1'000'000), std::numeric_limits<std::int32_t>::max());
}

TEST(StatGrowthDataTest, MaxLevelStartsAtTheFirstLevelWhoseValueReachesTheCap) {
    const StatGrowthData table{100, 110, 300, 0, 0};
    EXPECT_FALSE(table.IsMaxLevel(0));
    EXPECT_FALSE(table.IsMaxLevel(11));
    EXPECT_TRUE(table.IsMaxLevel(12));
    EXPECT_TRUE(table.IsMaxLevel(40));

    const StatGrowthData allZero{};
    for (const std::int32_t level : {0, 1, 7}) EXPECT_TRUE(allZero.IsMaxLevel(level)) << level;
    // A cap the growth never reaches is never the max.
    EXPECT_FALSE((StatGrowthData{50, 100, 80, 0, 0}.IsMaxLevel(1000)));
}

}  // namespace
