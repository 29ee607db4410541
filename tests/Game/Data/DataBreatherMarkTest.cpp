/*
 * Loads the same small parameter set without a breather key, with true and with false, and
 * compares the spawn entries of level 0 each time. The unmarked load comes first because it
 * supplies the entries the other two are held against. A last load with a text value must fail
 * with the path of the field.
 */
#include <string>

#include <gtest/gtest.h>

#include "Game/Data/GameParameter.h"
#include "tests/Support/DataTestAssets.h"

namespace {

using DataTesting::ScopedAssetFolder;
using DataTesting::SmallGameParameter;
using Engine::Json;
using Game::Data::GameParameter;

// A level's "breather" mark is the balance report's: play reads the level the same with it,
// and a mark that is not a boolean is a designer's slip named like any other fault.
TEST(GameParameterBreatherTest, AMarkedLevelPlaysAsItsUnmarkedTwinAndAMarkMustBeABoolean) {
    Json unmarked = SmallGameParameter();
    std::string error;
    // Holds copies, since the design that owns the level is destroyed at the end of the block
    // below.
    std::vector<Game::Data::EnemySpawnData> plain;
    {
        ScopedAssetFolder folder(unmarked);
        const std::unique_ptr<GameParameter> design = GameParameter::Load(folder.Assets(), &error);
        ASSERT_TRUE(design) << error;
        const Game::Data::LevelData& level = design->GetLevelData(0);
        for (std::int32_t i = 0; i < level.EnemyCount(); ++i) plain.push_back(*level.GetSpawnDataFromIndex(i));
        EXPECT_FALSE(level.IsBreather());
    }
    for (bool mark : {true, false}) {
        Json marked = unmarked;
        marked["levels"][0]["breather"] = mark;
        ScopedAssetFolder folder(marked);
        const std::unique_ptr<GameParameter> design = GameParameter::Load(folder.Assets(), &error);
        ASSERT_TRUE(design) << error;
        const Game::Data::LevelData& level = design->GetLevelData(0);
        // Stops the test on a mismatch, because the loop below indexes plain by this count.
        ASSERT_EQ(level.EnemyCount(), static_cast<std::int32_t>(plain.size()));
        for (std::int32_t i = 0; i < level.EnemyCount(); ++i) EXPECT_EQ(*level.GetSpawnDataFromIndex(i), plain[i]);
        EXPECT_EQ(level.IsBreather(), mark) << "the report reads the mark from the level";
    }

    Json wrong = unmarked;
    // Spoils level 1, so the index in the message has to be the real one.
    wrong["levels"][1]["breather"] = "yes";
    ScopedAssetFolder folder(wrong);
    EXPECT_FALSE(GameParameter::Load(folder.Assets(), &error));
    EXPECT_EQ(error, "GameParameter.json: levels[1].breather: must be true or false");
}

}  // namespace
