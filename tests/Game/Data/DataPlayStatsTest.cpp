// What the stat levels do to play with the economy on, from the growth tables of the design data.

#include <memory>

#include <gtest/gtest.h>

#include "Game/Data/GameData.h"
#include "Game/Data/GameParameter.h"
#include "Game/Data/PlayStats.h"
#include "tests/Support/DataTestAssets.h"

namespace {

using DataTesting::ScopedAssetFolder;
using Game::Data::GameData;
using Game::Data::PlayStats;

TEST(PlayStatsTest, EachStatScalesItsPartOfPlayByItsValueOverTheBaseValue) {
    // The small asset: Fire Rate 100 % growing 10 % a level; Power 100 growing 25 %; Range a flat
    // 50, so it stays at its base whatever the level.
    Engine::Json asset = DataTesting::SmallGameParameter();
    asset["economy"] = {{"bulletReachAtBaseRange", 24.0}};
    ScopedAssetFolder folder(asset);
    const std::unique_ptr<Game::Data::GameParameter> design = Game::Data::GameParameter::Load(folder.Assets());
    ASSERT_TRUE(design);

    struct Case {
        int fireRate, range, power;
        float damageScale, swingScale, reach;
    };
    const Case cases[] = {
        {0, 0, 0, 1.0f, 1.0f, 24.0f},
        {1, 5, 2, 1.56f, 1.0f / 1.1f, 24.0f},  // Power 156 at level 2
        {12, 0, 0, 1.0f, 1.0f / 3.0f, 24.0f},  // Fire Rate capped at 300
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fireRate << "/" << c.range << "/" << c.power);
        GameData progress;
        progress.fireRateLevel = c.fireRate;
        progress.lengthLevel = c.range;
        progress.powerLevel = c.power;
        const PlayStats stats = PlayStats::From(progress, *design);
        EXPECT_FLOAT_EQ(stats.damageScale, c.damageScale);
        EXPECT_FLOAT_EQ(stats.swingScale, c.swingScale);
        EXPECT_FLOAT_EQ(stats.bulletReach, c.reach);
    }
}

TEST(PlayStatsTest, DamageIsRoundedAndAtLeastOne) {
    PlayStats stats;
    stats.damageScale = 1.56f;
    EXPECT_EQ(stats.Damage(10), 16);
    stats.damageScale = 0.01f;
    EXPECT_EQ(stats.Damage(10), 1);
}

}  // namespace
