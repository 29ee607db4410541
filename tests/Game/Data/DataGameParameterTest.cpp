/*
 * Checks how the design asset GameParameter.json is loaded, refused and looked up. The first part
 * writes altered copies of a small valid asset to a temporary folder and loads them: a fault must
 * give null and one message with file and field, while values on the bounds must pass. The second
 * part loads the small asset once per test and queries levels, growth tables, templates and the
 * stats computed from them. The last test loads the game's real asset and measures the pace, lanes
 * and scenery of its levels.
 */
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include <gtest/gtest.h>

#include "Engine/Core/World.h"
#include "Engine/Storage/Assets.h"
#include "Game/Data/BaseStat.h"
#include "Game/Data/GameData.h"
#include "Game/Data/GameParameter.h"
#include "Game/Data/MilestoneBenefitsStat.h"
#include "tests/Support/DataTestAssets.h"
#include "tests/Support/LogCapture.h"

namespace {

using DataTesting::ScopedAssetFolder;
using DataTesting::SmallGameParameter;
using Engine::Json;
using Engine::LogType;
using Game::Data::BaseStat;
using Game::Data::GameParameter;
using Game::Data::MilestoneBenefitsStat;
using Game::Data::StatGrowthData;
using Game::Util::PlayerStatType;

// --- Loading and checking the asset ------------------------------------------------------

// A scenery record of one band per prop shape, each with its own ground colour (the band's place
// in tenths of red).
Json SceneryOf(int levelsPerBand, const std::vector<std::string>& propMeshes) {
    Json bands = Json::array();
    for (std::size_t i = 0; i < propMeshes.size(); ++i) {
        // Gives the third band a red of 0.2, for example, so a test can tell from the colour alone
        // which band it was handed.
        const double red = 0.1 * static_cast<double>(i);
        bands.push_back({{"name", "Band" + std::to_string(i)},
                         {"ground", {red, 0.5, 0.5, 1.0}},
                         {"lane", {0.9, 0.9, 0.9, 1.0}},
                         {"sky", {0.5, 0.7, 0.9, 1.0}},
                         {"props", {0.3, 0.6, 0.3, 1.0}},
                         {"propMesh", propMeshes[i]}});
    }
    return {{"levelsPerBand", levelsPerBand}, {"bands", bands}};
}

// One way to break a valid asset. The function changes the asset in place, and the expected text
// is the complete message, so its wording, field path and range are all pinned.
struct FaultCase {
    const char* what;
    std::function<void(Json&)> spoil;
    const char* expectedError;
};

TEST(GameParameterTest, EveryKindOfFaultIsOneMessageNamingTheFileAndTheField) {
    // A wrong type, a fraction and a value out of range share one message per field, because the
    // message states the rule and not the mistake. Some values are chosen to break a conversion as
    // well: 1e19 does not fit a signed 64-bit integer and 3.4e39 does not fit a float, so the
    // range has to be checked before converting. The cap of 99 is wrong only in relation to the
    // base value of 100.
    const FaultCase cases[] = {
        {"no level list", [](Json& j) { j.erase("levels"); }, "GameParameter.json: levels: is missing"},
        {"empty level list", [](Json& j) { j["levels"] = Json::array(); },
         "GameParameter.json: levels: must hold at least one level"},
        {"level that is no record", [](Json& j) { j["levels"][1] = 5; },
         "GameParameter.json: levels[1]: must be an object (a { } record)"},
        {"level without enemies", [](Json& j) { j["levels"][1]["enemies"] = Json::array(); },
         "GameParameter.json: levels[1].enemies: must hold at least one enemy (a level without enemies never ends)"},
        {"zero health", [](Json& j) { j["levels"][2]["enemies"][3]["baseHealth"] = 0; },
         "GameParameter.json: levels[2].enemies[3].baseHealth: must be a whole number from 1 to 1e+12"},
        {"negative health", [](Json& j) { j["levels"][0]["enemies"][0]["baseHealth"] = -5; },
         "GameParameter.json: levels[0].enemies[0].baseHealth: must be a whole number from 1 to 1e+12"},
        {"health as text", [](Json& j) { j["levels"][0]["enemies"][0]["baseHealth"] = "ten"; },
         "GameParameter.json: levels[0].enemies[0].baseHealth: must be a whole number from 1 to 1e+12"},
        {"fractional health", [](Json& j) { j["levels"][0]["enemies"][0]["baseHealth"] = 10.5; },
         "GameParameter.json: levels[0].enemies[0].baseHealth: must be a whole number from 1 to 1e+12"},
        {"health beyond 64 bits", [](Json& j) { j["levels"][0]["enemies"][0]["baseHealth"] = 1e19; },
         "GameParameter.json: levels[0].enemies[0].baseHealth: must be a whole number from 1 to 1e+12"},
        {"negative interval", [](Json& j) { j["levels"][0]["enemies"][1]["interval"] = -0.5; },
         "GameParameter.json: levels[0].enemies[1].interval: must be a number from 0 to 3600 seconds"},
        {"interval beyond a float", [](Json& j) { j["levels"][0]["enemies"][1]["interval"] = 3.4e39; },
         "GameParameter.json: levels[0].enemies[1].interval: must be a number from 0 to 3600 seconds"},
        {"level whose enemies take a day to come",
         [](Json& j) {
             // 3600 is the longest interval a single enemy may have, so each entry passes on its
             // own. Only the sum over the level's 10 enemies, 36000 seconds, breaks the limit of
             // 10800.
             for (Json& enemy : j["levels"][1]["enemies"]) enemy["interval"] = 3600;
         },
         "GameParameter.json: levels[1]: its last enemy appears after 36000 seconds: a level must bring all its "
         "enemies within 10800 seconds"},
        {"level of more enemies than the stage takes",
         [](Json& j) {
             // A reference, so that the loop below grows the list inside the asset. It stops at
             // 1001 entries, one more than allowed.
             Json& enemies = j["levels"][2]["enemies"];
             while (enemies.size() <= 1000) enemies.push_back(enemies[0]);
         },
         "GameParameter.json: levels[2].enemies: must hold at most 1000 enemies"},
        {"missing interval", [](Json& j) { j["levels"][1]["enemies"][4].erase("interval"); },
         "GameParameter.json: levels[1].enemies[4].interval: is missing"},
        {"lane as a number", [](Json& j) { j["levels"][0]["enemies"][0]["isRightLane"] = 1; },
         "GameParameter.json: levels[0].enemies[0].isRightLane: must be true or false"},
        {"unknown enemy template", [](Json& j) { j["levels"][2]["enemies"][1]["prefab"] = "Ogre"; },
         "GameParameter.json: levels[2].enemies[1].prefab: 'Ogre' names no enemy template (see templates.enemies)"},
        {"no enemy templates", [](Json& j) { j["templates"]["enemies"] = Json::array(); },
         "GameParameter.json: templates.enemies: must hold at least one enemy template"},
        {"template named twice", [](Json& j) { j["templates"]["enemies"][1]["name"] = "Small"; },
         "GameParameter.json: templates.enemies[1].name: 'Small' names an earlier template too"},
        {"flat body", [](Json& j) { j["templates"]["enemies"][0]["bodySize"] = {1, 0, 1}; },
         "GameParameter.json: templates.enemies[0].bodySize: must be a list of 3 numbers from 0.1 to 50 metres "
         "(width, height, depth)"},
        {"giant body", [](Json& j) { j["templates"]["enemies"][0]["bodySize"] = {1, 1e30, 1}; },
         "GameParameter.json: templates.enemies[0].bodySize: must be a list of 3 numbers from 0.1 to 50 metres "
         "(width, height, depth)"},
        {"colour without alpha", [](Json& j) { j["templates"]["enemies"][1]["color"] = {1, 0, 0}; },
         "GameParameter.json: templates.enemies[1].color: must be a list of 4 numbers from 0 to 1 "
         "(red, green, blue, alpha)"},
        {"label far above", [](Json& j) { j["templates"]["enemies"][1]["healthLabelOffset"] = 400; },
         "GameParameter.json: templates.enemies[1].healthLabelOffset: must be a number from 0 to 50 metres"},
        {"bullet without power", [](Json& j) { j["templates"]["bullet"]["power"] = 0; },
         "GameParameter.json: templates.bullet.power: must be a whole number from 1 to 1e+12"},
        {"bullet too fast to hit", [](Json& j) { j["templates"]["bullet"]["speed"] = 1000; },
         "GameParameter.json: templates.bullet.speed: must be a number from 1 to 150 metres a second"},
        {"bullet that never lands", [](Json& j) { j["templates"]["bullet"]["speed"] = 1e-30; },
         "GameParameter.json: templates.bullet.speed: must be a number from 1 to 150 metres a second"},
        {"spawn distance as text", [](Json& j) { j["enemySpawnDistance"] = "far"; },
         "GameParameter.json: enemySpawnDistance: must be a number from 5 to 1000 metres"},
        // Nearer than the damage zone an enemy never arrives; 3e38 overflows positions to NaN.
        {"spawn distance inside the cannons", [](Json& j) { j["enemySpawnDistance"] = 1e-30; },
         "GameParameter.json: enemySpawnDistance: must be a number from 5 to 1000 metres"},
        {"spawn distance beyond sight", [](Json& j) { j["enemySpawnDistance"] = 3e38; },
         "GameParameter.json: enemySpawnDistance: must be a number from 5 to 1000 metres"},
        {"no growth", [](Json& j) { j["baseIncomeValues"]["growthCoef"] = 0; },
         "GameParameter.json: baseIncomeValues.growthCoef: must be a whole number from 100 to 1000 percent"},
        {"shrinking stat", [](Json& j) { j["baseIncomeValues"]["growthCoef"] = 90; },
         "GameParameter.json: baseIncomeValues.growthCoef: must be a whole number from 100 to 1000 percent"},
        {"price beyond reason", [](Json& j) { j["basePowerValues"]["baseCost"] = 2'000'000'000; },
         "GameParameter.json: basePowerValues.baseCost: must be a whole number from 0 to 1e+09"},
        {"cap below base", [](Json& j) { j["basePowerValues"]["maxValue"] = 99; },
         "GameParameter.json: basePowerValues.maxValue: must be at least baseValue"},
        {"level beyond 32 bits", [](Json& j) { j["newGameData"]["powerLevel"] = 3'000'000'000LL; },
         "GameParameter.json: newGameData.powerLevel: must be a whole number from 0 to 10000"},
        {"level beyond 32 bits as a float", [](Json& j) { j["newGameData"]["powerLevel"] = 3e9; },
         "GameParameter.json: newGameData.powerLevel: must be a whole number from 0 to 10000"},
        {"endless money", [](Json& j) { j["newGameData"]["money"] = 9'000'000'000'000'000'000ULL; },
         "GameParameter.json: newGameData.money: must be a whole number from 0 to 1e+12"},
        {"template without money", [](Json& j) { j["newGameData"].erase("money"); },
         "GameParameter.json: newGameData.money: is missing"},
        {"unknown stat", [](Json& j) { j["milestoneBenefits"]["datas"][0]["stats"][0]["type"] = "Speed"; },
         "GameParameter.json: milestoneBenefits.datas[0].stats[0].type: 'Speed' is no stat: must be FireRate, "
         "Range, Power or Income"},
        {"milestone never reached", [](Json& j) { j["milestoneBenefits"]["datas"][0]["requiredStep"] = 0; },
         "GameParameter.json: milestoneBenefits.datas[0].requiredStep: must be a whole number from 1 to 10000"},
        {"short fever", [](Json& j) { j["feverDuration"] = 0.5; },
         "GameParameter.json: feverDuration: must be a number from 1 to 600 seconds"},
        {"scenery without bands", [](Json& j) { j["scenery"] = {{"levelsPerBand", 5}, {"bands", Json::array()}}; },
         "GameParameter.json: scenery.bands: must hold at least one band"},
        {"unknown prop shape", [](Json& j) { j["scenery"] = SceneryOf(5, {"Tree"}); },
         "GameParameter.json: scenery.bands[0].propMesh: 'Tree' is no prop shape: must be Sphere, Box, Cylinder or "
         "Capsule"},
        {"bands of no levels", [](Json& j) { j["scenery"] = SceneryOf(0, {"Box"}); },
         "GameParameter.json: scenery.levelsPerBand: must be a whole number from 1 to 1000 levels"},
        {"economy that is no record", [](Json& j) { j["economy"] = 5; },
         "GameParameter.json: economy: must be an object (a { } record)"},
        {"bullets that reach nowhere", [](Json& j) { j["economy"] = {{"bulletReachAtBaseRange", 0.5}}; },
         "GameParameter.json: economy.bulletReachAtBaseRange: must be a number from 1 to 1000 metres"},
        {"a tower without bars", [](Json& j) { j["economy"] = {{"towerCount", 0}}; },
         "GameParameter.json: economy.towerCount: must be a whole number from 1 to 100"},
        {"kills that cost money", [](Json& j) { j["economy"] = {{"moneyPerKill", -1}}; },
         "GameParameter.json: economy.moneyPerKill: must be a whole number from 0 to 100000"},
        {"a list at the top", [](Json& j) { j = Json::array({1, 2}); },
         "GameParameter.json: must be an object (a { } record) at the top"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case; otherwise the damage of earlier cases would remain and an
        // older fault could be reported in place of the expected one.
        Json asset = SmallGameParameter();
        c.spoil(asset);
        // Created after the spoiling, because the folder writes out the asset it is given here.
        ScopedAssetFolder folder(asset);

        std::string error;
        EXPECT_EQ(GameParameter::Load(folder.Assets(), &error), nullptr);

        EXPECT_EQ(error, c.expectedError);
    }
}

TEST(GameParameterTest, AMissingOrMalformedFileIsNamedWithTheReason) {
    // Without an asset the folder holds no GameParameter.json, which is the missing-file case.
    ScopedAssetFolder folder;
    std::string error;

    EXPECT_FALSE(GameParameter::Load(folder.Assets(), &error));
    // rfind with position 0 can match only at the start, so this tests for a prefix. The reason
    // after it is searched for a few words only.
    EXPECT_EQ(error.rfind("GameParameter.json: could not be loaded: ", 0), 0u) << error;
    EXPECT_NE(error.find("not found"), std::string::npos) << error;

    // The list and the record are left open, so the text ends where the parser still expects more.
    folder.WriteGameParameter(R"({"levels": [)");
    EXPECT_FALSE(GameParameter::Load(folder.Assets(), &error));
    EXPECT_EQ(error.rfind("GameParameter.json: could not be loaded: ", 0), 0u) << error;
    EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;
}

TEST(GameParameterTest, ANumberBeyondTheRangeOfADoubleIsAFaultNamingItsLine) {
    // The JSON library throws out_of_range, not parse_error, for this number.
    std::string text = SmallGameParameter().dump(2);
    // The test edits the text and not the Json value, as a double cannot hold 1e400: the largest
    // is about 1.8e308.
    const std::string distance = "\"enemySpawnDistance\": 40";
    // Guards the position arithmetic below: if the small asset had another distance, find would
    // return npos and the iterator would point outside the text.
    ASSERT_NE(text.find(distance), std::string::npos);
    const auto distanceAt = text.begin() + static_cast<std::ptrdiff_t>(text.find(distance));
    // Lines count from 1, so the number is one more than the line breaks before the key.
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(text.begin(), distanceAt, '\n'));
    text.replace(text.find(distance), distance.size(), "\"enemySpawnDistance\": 1e400");
    ScopedAssetFolder folder;
    folder.WriteGameParameter(text);

    std::string error;
    EXPECT_FALSE(GameParameter::Load(folder.Assets(), &error));

    EXPECT_EQ(error.rfind("GameParameter.json: could not be loaded: ", 0), 0u) << error;
    // The column is that of the number itself: 2 spaces of indent, 20 characters of quoted key, a
    // colon and a space make 24, so the number starts at 25.
    EXPECT_NE(error.find("line " + std::to_string(line) + ", column 25"), std::string::npos) << error;
    EXPECT_NE(error.find("number beyond the range of a double: 1e400"), std::string::npos) << error;
}

TEST(GameParameterTest, AFileOverTheSizeCapIsRefusedInOneLineBeforeItIsRead) {
    ScopedAssetFolder folder(SmallGameParameter());
    // The folder has already written a valid file here, which the resize needs: it changes an
    // existing file and creates none.
    const std::filesystem::path file = folder.Path() / GameParameter::FileName;
    // A sparse file: as large as it says, without taking the disk or, if the cap holds, memory.
    std::filesystem::resize_file(file, GameParameter::MaxFileBytes + 1);

    std::string error;
    EXPECT_FALSE(GameParameter::Load(folder.Assets(), &error));

    EXPECT_EQ(error.rfind("GameParameter.json: could not be loaded: ", 0), 0u) << error;
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    // 16777216 is 16 * 1024 * 1024. The file is a single byte larger, so the cap itself is the
    // largest size that may pass.
    EXPECT_NE(error.find("larger than the 16777216 bytes allowed"), std::string::npos) << error;
    // A message with a line break would spread over several lines of a log.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

TEST(GameParameterTest, EveryRangeTakesItsBounds) {
    // One asset carries many bounds at once, since values inside their ranges do not affect each
    // other's checks. It complements the fault cases, which lie outside the ranges.
    Json asset = SmallGameParameter();
    asset["enemySpawnDistance"] = 1000;
    // The longest interval for one enemy. The level's other enemy gets 0, so the sum of 3600 stays
    // under the 10800 seconds allowed for a level.
    asset["levels"][0]["enemies"][0]["interval"] = 3600;
    asset["levels"][0]["enemies"][1]["interval"] = 0;
    asset["levels"][0]["enemies"][0]["baseHealth"] = 1'000'000'000'000LL;
    asset["levels"][0]["spawnInterval"] = 3600;
    asset["templates"]["bullet"] = {{"power", 1}, {"speed", 150}};
    asset["templates"]["enemies"][0]["bodySize"] = {0.1, 50, 0.1};
    asset["templates"]["enemies"][0]["healthLabelOffset"] = 0;
    // A base value of 0 is allowed here, and the cap of 1000000 is above it, so the rule that ties
    // the two together holds as well.
    asset["baseIncomeValues"] = {{"baseValue", 0}, {"growthCoef", 1000}, {"maxValue", 1'000'000},
                                 {"baseCost", 1'000'000'000}, {"costIncrementPerLevel", 0}};
    asset["newGameData"]["money"] = 1'000'000'000'000LL;
    asset["newGameData"]["incomeLevel"] = 10000;
    asset["feverDuration"] = 600;
    ScopedAssetFolder folder(asset);

    std::string error;
    const std::unique_ptr<GameParameter> design = GameParameter::Load(folder.Assets(), &error);
    ASSERT_TRUE(design) << error;

    EXPECT_EQ(design->EnemySpawnDistance(), 1000.0f);
    // The value is far beyond 32 bits, about 2.1e9, so it also shows that health is kept in 64
    // bits all the way from the file to the spawn entry.
    EXPECT_EQ(design->GetLevelData(0).GetSpawnDataFromIndex(0)->baseHealth, 1'000'000'000'000LL);
    EXPECT_EQ(design->BulletTemplate(), (Game::Data::BulletTemplateData{1, 150.0f}));

    // The lower bound of the same field needs a second load, because one asset can hold only one
    // value for it.
    asset["enemySpawnDistance"] = 5;
    folder.WriteGameParameter(asset.dump(2));
    const std::unique_ptr<GameParameter> again = GameParameter::Load(folder.Assets(), &error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->EnemySpawnDistance(), 5.0f);
}

TEST(GameParameterTest, AWorldKeepsTheParametersItWasHandedAndAnotherLoadsItsOwn) {
    Json asset = SmallGameParameter();
    ScopedAssetFolder folder(asset);
    const std::unique_ptr<GameParameter> design = GameParameter::Load(folder.Assets());
    ASSERT_TRUE(design);
    // The file changes after the first load and before either world asks for its parameters, so 40
    // can come only from the copy and 25 only from the file.
    asset["enemySpawnDistance"] = 25;
    folder.WriteGameParameter(asset.dump(2));

    Engine::World handed;
    handed.SetAssetsFolder(folder.Path());
    // Hands the parameters over before the first call of Of for this world. The other world gets
    // no copy, so Of has to load from its assets folder.
    design->CopyTo(handed);
    Engine::World own;
    own.SetAssetsFolder(folder.Path());

    EXPECT_EQ(GameParameter::Of(handed).EnemySpawnDistance(), 40.0f) << "what the run loaded at its start";
    EXPECT_EQ(GameParameter::Of(own).EnemySpawnDistance(), 25.0f) << "the assets as they are now";
    EXPECT_NE(&GameParameter::Of(handed), design.get()) << "a copy: the world does not lean on the caller's";
}

TEST(GameParameterTest, AWorldOfAFaultyAssetLogsTheFaultOnceAndHoldsNoLevels) {
    Json asset = SmallGameParameter();
    asset["levels"][0]["enemies"][0]["baseHealth"] = 0;
    ScopedAssetFolder folder(asset);
    Testing::LogCapture log;
    Engine::World world;
    world.SetAssetsFolder(folder.Path());

    // Of returns a reference even when the load fails, so a caller gets parameters without levels
    // and not a null to test for.
    const GameParameter* design = &GameParameter::Of(world);
    EXPECT_EQ(design->LevelCount(), 0);
    EXPECT_EQ(GameParameter::Of(world).LevelCount(), 0);
    // Of was called twice by now, and the count of 1 shows that the second call neither repeated
    // the load's message nor logged a new one.
    EXPECT_EQ(log.Count(LogType::Error, {"GameParameter.json: levels[0].enemies[0].baseHealth"}), 1);

    // Callers that ask for a level anyway get an empty one, and a logged error, not a crash.
    EXPECT_EQ(design->GetLevelData(3).EnemyCount(), 0);
    // Level indices wrap around the number of levels. With none, that would mean a division by
    // zero, so the empty case needs an answer of its own.
    EXPECT_EQ(log.Count(LogType::Error, {"GetLevelData(3)", "no levels"}), 1);
}

TEST(GameParameterTest, OptionalDesignNotesMayBeLeftOut) {
    Json asset = SmallGameParameter();
    // Each erased key has a default that the expectations below pin: 3 seconds of fever, a spawn
    // interval of 0 and a loop modifier of 1.
    asset.erase("feverDuration");
    asset["levels"][0].erase("spawnInterval");
    asset["milestoneBenefits"]["datas"][0]["stats"][0].erase("loopModifier");
    ScopedAssetFolder folder(asset);

    std::string error;
    const std::unique_ptr<GameParameter> design = GameParameter::Load(folder.Assets(), &error);
    ASSERT_TRUE(design) << error;

    EXPECT_EQ(design->FeverDuration(), 3.0f);
    EXPECT_EQ(design->GetLevelData(0).SpawnInterval(), 0.0f);
    EXPECT_EQ(design->MilestoneBenefits().datas()[0].stats[0].LoopModifier(), 1);
    // Nothing is erased for the economy, yet the small asset must give the default record.
    EXPECT_EQ(design->Economy(), Game::Data::EconomyData{});
}

TEST(GameParameterTest, TheEconomysValuesAreReadAndWhatIsLeftOutKeepsItsDefault) {
    Json asset = SmallGameParameter();
    asset["economy"] = {{"moneyPerKill", 7}, {"bulletReachAtBaseRange", 25.5}, {"towerCount", 20}};
    ScopedAssetFolder folder(asset);

    std::string error;
    const std::unique_ptr<GameParameter> design = GameParameter::Load(folder.Assets(), &error);
    ASSERT_TRUE(design) << error;

    // Starts from the defaults and changes just the three values in the asset, so the comparison
    // also covers every field that was left out.
    Game::Data::EconomyData expected;
    expected.moneyPerKill = 7;
    expected.bulletReachAtBaseRange = 25.5f;
    expected.towerCount = 20;
    EXPECT_EQ(design->Economy(), expected);
}

TEST(GameParameterTest, SceneryBandsFollowEachOtherEveryFewLevelsAndStartAgainAfterTheLast) {
    Json asset = SmallGameParameter();
    asset["scenery"] = SceneryOf(3, {"Sphere", "Box", "Cylinder"});
    ScopedAssetFolder folder(asset);
    std::string error;
    const std::unique_ptr<GameParameter> design = GameParameter::Load(folder.Assets(), &error);
    ASSERT_TRUE(design) << error;

    EXPECT_EQ(design->LevelsPerSceneryBand(), 3);
    // The band is level / 3, wrapped around 3 bands: level 8 gives 2, and level 9 gives 3, which
    // wraps to band 0. Levels 2 and 3 lie on either side of a border. A negative index must give
    // the first band and not reach outside the list.
    const std::pair<std::int32_t, const char*> expected[] = {
        {0, "Band0"}, {2, "Band0"}, {3, "Band1"}, {8, "Band2"}, {9, "Band0"}, {-1, "Band0"},
    };
    for (const auto& [level, band] : expected) {
        EXPECT_EQ(design->SceneryBand(level).name, band) << "level index " << level;
    }
    // Level 3 is in the second band, whose shape was written as the text Box and has to arrive as
    // the matching mesh value.
    EXPECT_EQ(design->SceneryBand(3).propMesh, Engine::PrimitiveMesh::Box);
    // Compared with a tolerance, as the red value was computed as a double, written as text and
    // read into a float.
    EXPECT_FLOAT_EQ(design->SceneryBand(6).ground.r, 0.2f);
}

TEST(GameParameterTest, WithoutSceneryEveryLevelWearsTheDefaultBand) {
    ScopedAssetFolder folder(SmallGameParameter());
    const std::unique_ptr<GameParameter> design = GameParameter::Load(folder.Assets());
    ASSERT_TRUE(design);
    // The default band is compared as a whole record. Level 57 is checked too, because a lookup
    // that wraps around zero bands would fail at some index.
    EXPECT_EQ(design->SceneryBand(0), Game::Data::SceneryBandData{});
    EXPECT_EQ(design->SceneryBand(57), Game::Data::SceneryBandData{});
}

// --- Lookups -------------------------------------------------------------------------------

class LoadedParameterTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        design = GameParameter::Load(_folder.Assets(), &error);
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests of
        // this fixture may use design without checking it for null.
        ASSERT_TRUE(design) << error;
    }

    // Initialised before SetUp runs, so the asset is on disk by the time it is loaded.
    ScopedAssetFolder _folder{SmallGameParameter()};
    std::unique_ptr<GameParameter> design;
};

TEST_F(LoadedParameterTest, LevelsRepeatFromTheFirstAfterTheLast) {
    // The three levels hold 2, 10 and 5 enemies.
    const std::int32_t expectedCounts[] = {2, 10, 5, 2, 10, 5, 10};
    // Pairs up with the counts above by position, so both lists must keep the same length. Index 7
    // is 7 % 3 = 1 and gives the 10 enemies of the second level.
    const std::int32_t indices[] = {0, 1, 2, 3, 4, 5, 7};
    for (std::size_t i = 0; i < std::size(indices); ++i) {
        EXPECT_EQ(design->GetLevelData(indices[i]).EnemyCount(), expectedCounts[i]) << "index " << indices[i];
    }
    // The count is that of the stored levels; the wrapping of indices does not change it.
    EXPECT_EQ(design->LevelCount(), 3);
}

TEST_F(LoadedParameterTest, SpawnEntriesAreReadInOrderAndOutOfRangeIndicesGiveNone) {
    const Game::Data::LevelData& level = design->GetLevelData(2);

    const Game::Data::EnemySpawnData* second = level.GetSpawnDataFromIndex(1);
    // A null here ends the test before the next line dereferences it.
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(*second, (Game::Data::EnemySpawnData{"Big", 0.5f, 11, true}));
    EXPECT_EQ(level.GetSpawnDataFromIndex(-1), nullptr);
    // The level has 5 enemies, so 5 is the first index past the end and 4, checked next, is the
    // last valid one.
    EXPECT_EQ(level.GetSpawnDataFromIndex(level.EnemyCount()), nullptr);
    EXPECT_NE(level.GetSpawnDataFromIndex(level.EnemyCount() - 1), nullptr);
}

TEST_F(LoadedParameterTest, EachStatHasItsOwnGrowthTableAndOtherValuesGetZeros) {
    // The numbers are the base value, the growth in percent, the cap, the first price and the
    // price increase per level. For Income they give the values 100, 150, 225 and the prices 50,
    // 75, 100.
    EXPECT_EQ(design->GetPowerUpData(PlayerStatType::FireRate), (StatGrowthData{100, 110, 300, 10, 1}));
    EXPECT_EQ(design->GetPowerUpData(PlayerStatType::Power), (StatGrowthData{100, 125, 1000, 20, 2}));
    EXPECT_EQ(design->GetPowerUpData(PlayerStatType::Range), (StatGrowthData{50, 100, 50, 30, 3}));
    EXPECT_EQ(design->GetPowerUpData(PlayerStatType::Income), (StatGrowthData{100, 150, 1000, 50, 25}));
    // 9 is outside the named stats, as could come from a bad cast. The lookup must answer with a
    // table of zeros.
    EXPECT_EQ(design->GetPowerUpData(static_cast<PlayerStatType>(9)), StatGrowthData{});

    // FireRate grows 10 % a level up to a cap of 300: 100 * 1.1^11 is about 285, still below it,
    // while 1.1^12 gives about 313. So level 12 is the first at the maximum.
    EXPECT_FALSE(design->IsPowerUpLevelMax(PlayerStatType::FireRate, 11));
    EXPECT_TRUE(design->IsPowerUpLevelMax(PlayerStatType::FireRate, 12));
}

TEST_F(LoadedParameterTest, TheFirstDisplayEntryOfAStatIsUsedAndAStatWithoutOneGetsABlank) {
    EXPECT_EQ(design->GetPowerUpDisplayData(PlayerStatType::Income),
              (Game::Data::PowerUpDisplayData{PlayerStatType::Income, "Income", "icon_income"}));
    // A missing display entry gives a default record, unlike a missing enemy template, for which
    // the lookup returns null.
    EXPECT_EQ(design->GetPowerUpDisplayData(PlayerStatType::Range), Game::Data::PowerUpDisplayData{});
}

TEST_F(LoadedParameterTest, TemplatesAreFoundByName) {
    const Game::Data::EnemyTemplateData* big = design->FindEnemyTemplate("Big");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->bodySize, glm::vec3(2, 3, 2));
    EXPECT_EQ(big->color, glm::vec4(0.8f, 0.2f, 0.2f, 1.0f));
    EXPECT_EQ(big->healthLabelOffset, 0.75f);
    // The loader refuses a spawn entry with an unknown template name, so the names in loaded
    // levels can be found; null is the answer for a name from elsewhere.
    EXPECT_EQ(design->FindEnemyTemplate("Ogre"), nullptr);
    EXPECT_EQ(design->BulletTemplate(), (Game::Data::BulletTemplateData{10, 100.0f}));
    EXPECT_EQ(design->EnemySpawnDistance(), 40.0f);
}

// --- Stats read through the tables -----------------------------------------------------------

TEST_F(LoadedParameterTest, AStatIsWorthItsTableValueAndAddsOnlyLevelsOfTheSameStat) {
    BaseStat fireRate = BaseStat::GenerateFrom(PlayerStatType::FireRate, 2);
    // 100 * 1.1 * 1.1 = 121. The stat holds only its type and level, so the design must be passed
    // in to turn the level into a value.
    EXPECT_EQ(fireRate.Value(*design), 121);

    // Levels of another stat are ignored, so the level stays at 2 and does not become 5.
    fireRate.Add(BaseStat::GenerateFrom(PlayerStatType::Power, 3));
    EXPECT_EQ(fireRate.Level(), 2);

    fireRate.Add(BaseStat::GenerateFrom(PlayerStatType::FireRate, 3));
    EXPECT_EQ(fireRate.Level(), 5);
    // 100 * 1.1^5 is 161.05. Cutting off the fraction after each level would end at 160, so the
    // growth has to be computed on the unrounded value.
    EXPECT_EQ(fireRate.Value(*design), 161);
}

TEST_F(LoadedParameterTest, AMilestoneBenefitAddsItsLevelsTheLoopBonusAndThePlayersLevel) {
    // Power grows 25 % a level from 100: level 5 is worth 305, level 9 is worth 745.
    MilestoneBenefitsStat benefit(PlayerStatType::Power, 2, 1);
    // The level is 2 from the benefit plus 1 for each of the 3 passes, which makes 5.
    benefit.SetLoopCount(3);
    EXPECT_EQ(benefit.Value(*design), 305);

    // The player's own 4 levels come on top: 4 + 5 = 9. The levels are added first and the value
    // is read from the table once, since adding two values would give a different result.
    benefit.SetBeforeStat(BaseStat::GenerateFrom(PlayerStatType::Power, 4));
    EXPECT_EQ(benefit.Value(*design), 745);

    // An empty optional takes the player's level out again, so the benefit is back at level 5.
    benefit.SetBeforeStat(std::nullopt);
    EXPECT_EQ(benefit.Value(*design), 305);
}

TEST_F(LoadedParameterTest, TheSavedRecordHandsOutEachStatAtItsOwnLevel) {
    Game::Data::GameData data;
    // The four levels differ, so a stat read from the wrong field would show. Range is the one
    // whose field has another name, lengthLevel.
    data.fireRateLevel = 1;
    data.lengthLevel = 2;
    data.powerLevel = 3;
    data.incomeLevel = 4;
    const std::pair<PlayerStatType, std::int32_t> expected[] = {
        {PlayerStatType::FireRate, 1},
        {PlayerStatType::Range, 2},
        {PlayerStatType::Power, 3},
        {PlayerStatType::Income, 4},
        {static_cast<PlayerStatType>(6), 0},
    };
    for (const auto& [type, level] : expected) {
        const BaseStat stat = data.GetPlayerStat(type);
        // The type is kept even for the unknown value 6, whose level is 0.
        EXPECT_EQ(stat.Type(), type);
        EXPECT_EQ(stat.Level(), level) << static_cast<int>(type);
    }
}

// --- The shipped content ---------------------------------------------------------------------

TEST(ShippedGameParameterTest, LoadsChecksOutAndPlaysAsDesigned) {
    // Ends the test when the folder is not set, before the load below could fail with a less
    // helpful message.
    ASSERT_FALSE(DataTesting::SourceAssetsFolder().empty()) << "BRACKWALL_ASSETS_DIR must name the source Assets folder";

    std::string error;
    const std::unique_ptr<GameParameter> design =
        GameParameter::Load(Engine::Assets(DataTesting::SourceAssetsFolder()), &error);
    // The load applies all the checks tested above, so a fault in the real asset appears here with
    // its field.
    ASSERT_TRUE(design) << error;
    const std::int32_t levelCount = design->LevelCount();

    EXPECT_GE(levelCount, 10);
    EXPECT_EQ(design->EnemySpawnDistance(), 40.0f);
    EXPECT_EQ(design->BulletTemplate(), (Game::Data::BulletTemplateData{10, 100.0f}));
    for (std::int32_t index = 0; index < levelCount; ++index) {
        SCOPED_TRACE(index);
        const Game::Data::LevelData& level = design->GetLevelData(index);
        // Enemies walk the spawn distance at 5 units a second after the last one appears.
        float seconds = design->EnemySpawnDistance() / 5.0f;
        std::set<bool> lanes;
        // Holds the lanes used since the last enemy that came after a pause; interval 0 means an
        // enemy appears together with the one before it.
        std::set<bool> lanesOfThisBurst;
        for (std::int32_t i = 0; i < level.EnemyCount(); ++i) {
            const Game::Data::EnemySpawnData& spawn = *level.GetSpawnDataFromIndex(i);
            seconds += spawn.interval;
            lanes.insert(spawn.isRightLane);
            // Two enemies appearing at once in one lane would stand inside each other.
            if (spawn.interval > 0.0f) lanesOfThisBurst.clear();
            // insert reports false in second when the lane is already in the set. Intervals 1 and
            // 0 pass with one enemy in each lane but fail with both in the same lane. The clearing
            // above must come first, so that an enemy after a pause is the first of its own burst.
            EXPECT_TRUE(lanesOfThisBurst.insert(spawn.isRightLane).second) << "enemy " << i << " overlaps";
        }
        // The total includes the walk of 40 / 5 = 8 seconds, so the intervals of a level have to
        // add up to between 12 and 52 seconds.
        EXPECT_GE(seconds, 20.0f);
        EXPECT_LE(seconds, 60.0f);
        if (index < 3) {
            EXPECT_EQ(lanes.size(), 1u) << "the first levels use a single lane";
        }
        // With at least 10 levels, the last three cannot overlap the first three, for which the
        // opposite rule holds.
        if (index >= levelCount - 3) {
            EXPECT_EQ(lanes.size(), 2u) << "the last levels use both lanes";
        }
    }
    EXPECT_LT(design->GetLevelData(0).EnemyCount(), design->GetLevelData(levelCount - 1).EnemyCount());
    // Every band of five levels has a look of its own.
    std::set<std::string> looks;
    // Visits the first level of each band: 0, 5, 10 and so on. The loader refuses scenery with
    // fewer than 1 level per band, so the index moves forward.
    for (std::int32_t index = 0; index < levelCount; index += design->LevelsPerSceneryBand()) {
        const Game::Data::SceneryBandData& band = design->SceneryBand(index);
        // Only the ground colour counts as a look. Two bands that share it fall together in the
        // set and make it smaller than expected, even if their names or props differ.
        looks.insert(fmt::format("{} {} {}", band.ground.r, band.ground.g, band.ground.b));
    }
    EXPECT_EQ(design->LevelsPerSceneryBand(), 5);
    // Adding 4 before dividing rounds up, so a last band that is only partly filled counts too: 10
    // levels give 14 / 5 = 2 bands and 12 give 16 / 5 = 3. Bands that start again within the
    // levels would repeat a colour and fail here.
    EXPECT_EQ(looks.size(), static_cast<std::size_t>((levelCount + 4) / 5));

}

}  // namespace
