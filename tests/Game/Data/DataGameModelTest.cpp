/*
 * Exercises the model that holds a player's progress during play: money, stat levels, level index,
 * score and milestones. A model is built from a GameData record and the loaded design, changed
 * through its operations, and then checked both in memory and by reading the save file back.
 * Operations that change the progress save by themselves, so the tests call no save. Refused
 * operations must leave the values as they were, and where the file is checked it must not exist.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Reactive/Subscription.h"
#include "Game/Data/GameData.h"
#include "Game/Data/GameModel.h"
#include "Game/Data/GameParameter.h"
#include "tests/Support/DataTestAssets.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataDirectory.h"
#include "tests/Support/SavedFiles.h"

namespace {

using Game::GameModel;
using Game::Data::GameData;
using Game::Util::PlayerStatType;

// The test parameters: three levels with 2, 10 and 5 enemies; Income is worth 100, 150, 225 ...
// and costs 50, 75, 100 ... per level.
class GameModelTest : public ::testing::Test {
protected:
    // Sets only the three fields most tests need; the rest keep the defaults of GameData.
    static GameData Saved(std::int64_t money, std::int32_t level = 0, std::int32_t incomeLevel = 0) {
        GameData data;
        data.money = money;
        data.level = level;
        data.incomeLevel = incomeLevel;
        return data;
    }

    std::filesystem::path SaveFile() const { return _data.Path() / "SaveData" / "UserData" / "user_data.txt"; }
    // Opened in binary mode so that the line ending reaches the comparison exactly as it was
    // written.
    std::string SavedText() const {
        std::ifstream stream(SaveFile(), std::ios::binary);
        std::stringstream text;
        text << stream.rdbuf();
        return text.str();
    }

    Testing::TempDataDirectory _data;
    // Must stand before _design: members are initialised in the order of their declaration, and
    // _design loads from this folder.
    DataTesting::ScopedAssetFolder _assets{DataTesting::SmallGameParameter()};
    const std::unique_ptr<Game::Data::GameParameter> _design = Game::Data::GameParameter::Load(_assets.Assets());
};

TEST_F(GameModelTest, IsBuiltFromTheSavedProgressAndPlaysTheWrappedLevel) {
    GameData data = Saved(640, 7, 1);
    data.clearCount = 4;
    data.powerLevel = 9;

    const GameModel model(data, *_design);

    EXPECT_EQ(model.LevelIndex(), 7);
    EXPECT_EQ(model.CurrentLevelData().EnemyCount(), 10) << "index 7 of three levels is the second level";
    EXPECT_EQ(model.MoneyValue(), 640);
    EXPECT_EQ(model.IncomeLevelValue(), 1);
    // Income level 1 is worth 150 against a base of 100, which gives 1.5.
    EXPECT_EQ(model.IncomeMultiplier(), 1.5f);
    EXPECT_EQ(model.ClearCount(), 4);
    EXPECT_EQ(model.AccumulatedScore(), 0);
    EXPECT_EQ(model.Data(), data);
    EXPECT_FALSE(std::filesystem::exists(SaveFile())) << "building the model saves nothing";
}

TEST_F(GameModelTest, ScoreIsThreeStarsOnlyWhenEveryEnemyWasKilled) {
    GameModel model(Saved(0, 1), *_design);  // the level with 10 enemies
    // The stars match the whole part of 3 * kills / enemies: 3 kills of 10 give 0.9 and so 0
    // stars, 4 give 1.2 and so 1, 7 give 2.1 and so 2. Just 10 of 10 reach 3.
    const std::pair<std::int32_t, std::int32_t> killsAndStars[] = {{0, 0}, {3, 0}, {4, 1}, {6, 1}, {7, 2}, {9, 2}, {10, 3}};
    for (const auto& [kills, stars] : killsAndStars) {
        model.UpdateScore(kills);
        EXPECT_EQ(model.AccumulatedScore(), stars) << kills << " kills";
    }

    // The model still holds 3 stars from the last case, so the 0 expected below shows that the
    // score was really set. The enemy count of 0 must not end up as a divisor.
    model.SetCurrentLevelData(Game::Data::LevelData{});
    model.UpdateScore(0);
    EXPECT_EQ(model.AccumulatedScore(), 0) << "a level without enemies scores 0";
}

TEST_F(GameModelTest, BuyingWithExactlyThePriceSucceedsAndSavesAtOnce) {
    GameModel model(Saved(50), *_design);
    std::vector<std::int32_t> heardLevels;
    // Declared after heardLevels so that it is destroyed before the vector its callback writes to.
    // Subscribing reports the present level at once, hence the leading 0 in the expected list.
    Engine::Subscription listening =
        model.IncomeLevel().Subscribe([&](const std::int32_t& level) { heardLevels.push_back(level); });

    model.BuyPowerUp(PlayerStatType::Income);

    EXPECT_EQ(model.MoneyValue(), 0);
    EXPECT_EQ(model.IncomeLevelValue(), 1);
    EXPECT_EQ(model.IncomeMultiplier(), 1.5f);
    EXPECT_EQ(heardLevels, (std::vector<std::int32_t>{0, 1}));
    // Read back from the file, as the model's own value would not show that the purchase was
    // saved.
    EXPECT_EQ(GameData::Load(Testing::SavedFiles(), *_design).money, 0);
    EXPECT_EQ(GameData::Load(Testing::SavedFiles(), *_design).incomeLevel, 1);

    // The next level costs 75.
    model.AddMoney(74);
    model.BuyPowerUp(PlayerStatType::Income);
    EXPECT_EQ(model.IncomeLevelValue(), 1);
    EXPECT_EQ(model.MoneyValue(), 74);
}

TEST_F(GameModelTest, APurchaseThatCannotBeMadeChangesAndSavesNothing) {
    struct Case {
        const char* what;
        std::int64_t money;
        PlayerStatType type;
    };
    // The first case fails on price alone, 49 against 50. The other two have far more than the
    // price, so only the kind of stat can be the reason for the refusal.
    const Case cases[] = {
        {"one short of the price", 49, PlayerStatType::Income},
        {"a stat the model does not sell", 1000, PlayerStatType::Power},
        {"another one", 1000, PlayerStatType::FireRate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameModel model(Saved(c.money), *_design);

        model.BuyPowerUp(c.type);

        EXPECT_EQ(model.MoneyValue(), c.money);
        EXPECT_EQ(model.IncomeLevelValue(), 0);
        // The cases share one data directory, so a file written by an early case would fail the
        // later ones too.
        EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    }
}

TEST_F(GameModelTest, AModelThatSellsEveryStatBuysAndWatchesEachAtItsOwnPrice) {
    // Power grows 25 % a level and costs 20, 22, 24 ...
    GameModel model(Saved(42), *_design);
    model.SetSellsAllStats(true);
    // The pointer is null for Power unless the model sells all stats, and it is dereferenced just
    // below.
    ASSERT_NE(model.GetPowerUpLevel(PlayerStatType::Power), nullptr);
    std::vector<std::int32_t> heardLevels;
    Engine::Subscription listening = model.GetPowerUpLevel(PlayerStatType::Power)->Subscribe(
        [&](const std::int32_t& level) { heardLevels.push_back(level); });

    // The two purchases use up the money exactly: 42 - 20 = 22, then 22 - 22 = 0.
    model.BuyPowerUp(PlayerStatType::Power);
    model.BuyPowerUp(PlayerStatType::Power);
    model.BuyPowerUp(PlayerStatType::Power);  // 24 more: not affordable

    EXPECT_EQ(model.MoneyValue(), 0);
    EXPECT_EQ(model.StatLevel(PlayerStatType::Power), 2);
    EXPECT_EQ(heardLevels, (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(GameData::Load(Testing::SavedFiles(), *_design).powerLevel, 2);
    EXPECT_EQ(model.IncomeLevelValue(), 0);
}

TEST_F(GameModelTest, StatLevelsGrantedByAnAdAreSavedAndHeldInRange) {
    GameModel model(Saved(0), *_design);
    // Granting levels needs no SetSellsAllStats, which matters only for buying and watching. The
    // Range level is stored in the field lengthLevel.
    model.AddStatLevels(PlayerStatType::Range, 3);
    EXPECT_EQ(model.StatLevel(PlayerStatType::Range), 3);
    EXPECT_EQ(GameData::Load(Testing::SavedFiles(), *_design).lengthLevel, 3);

    // 3 - 10 would be -7; the level stops at 0.
    model.AddStatLevels(PlayerStatType::Range, -10);
    EXPECT_EQ(model.StatLevel(PlayerStatType::Range), 0);
    model.AddStatLevels(PlayerStatType::Income, 2);
    // Two levels of 150 % growth: 1.5 * 1.5 = 2.25. The multiplier has to follow granted levels as
    // well as bought ones.
    EXPECT_EQ(model.IncomeMultiplier(), 2.25f);
}

TEST_F(GameModelTest, MoneyIsHeldAtTheLargestAmountInsteadOfOverflowing) {
    constexpr std::int64_t Largest = std::numeric_limits<std::int64_t>::max();
    GameModel model(Saved(Largest - 2), *_design);

    // A plain sum would pass the largest value by 3, and overflow of a signed integer is undefined
    // behaviour, so the limit has to be applied before adding.
    model.AddMoney(5);
    EXPECT_EQ(model.MoneyValue(), Largest);
    model.AddMoney(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(model.MoneyValue(), Largest);
    EXPECT_EQ(GameData::Load(Testing::SavedFiles(), *_design).money, Largest);

    // Here the sum lands exactly on the largest value, the last one that fits without being cut.
    GameModel modest(Saved(Largest - 5), *_design);
    modest.AddMoney(5);
    EXPECT_EQ(modest.MoneyValue(), Largest);
}

TEST_F(GameModelTest, ANegativeAmountIsRefusedAndLogged) {
    GameModel model(Saved(100), *_design);
    // Has to exist before the call whose message it counts.
    Testing::LogCapture log;

    model.AddMoney(-30);

    EXPECT_EQ(model.MoneyValue(), 100);
    EXPECT_EQ(log.Count(Engine::LogType::Error, {"AddMoney(-30)"}), 1);
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
}

TEST_F(GameModelTest, AMoneyWatcherHearsTheCurrentAmountAtOnceAndThenEachChange) {
    GameModel model(Saved(10), *_design);
    std::vector<std::int64_t> heard;

    Engine::Subscription listening = model.Money().Subscribe([&](const std::int64_t& money) { heard.push_back(money); });
    model.AddMoney(5);
    model.AddMoney(0);  // no change, nobody hears it

    EXPECT_EQ(heard, (std::vector<std::int64_t>{10, 15}));
}

TEST_F(GameModelTest, CompletingALevelAdvancesTheIndexCountsClearedGoalsAndSaves) {
    // A fresh start from the template (money 120).
    GameModel model(GameData::Load(Testing::SavedFiles(), *_design), *_design);

    // The argument true adds to the clear count. The call without an argument further down
    // advances the level index but leaves the count at 1.
    model.SetLevelComplete(true);
    EXPECT_EQ(model.LevelIndex(), 1);
    EXPECT_EQ(model.ClearCount(), 1);
    EXPECT_EQ(model.CurrentLevelData().EnemyCount(), 2) << "the level being played stays as it is";
    // Pins the file byte for byte: key order, no spaces, 0.0 for the play time and a closing
    // newline.
    EXPECT_EQ(SavedText(),
              R"({"money":120,"level":1,"fireRateLevel":1,"lengthLevel":2,"powerLevel":3,"incomeLevel":4,)"
              R"("clearCount":1,"milestoneIndex":0,"milestoneStep":0,"totalPlayTime":0.0})"
              "\n");

    model.SetLevelComplete();
    EXPECT_EQ(model.LevelIndex(), 2);
    EXPECT_EQ(model.ClearCount(), 1);
    EXPECT_EQ(GameData::Load(Testing::SavedFiles(), *_design).level, 2);
}

TEST_F(GameModelTest, OnlyTheIncomeLevelIsWatchable) {
    GameModel model(Saved(0), *_design);

    // Compares addresses: a watcher must subscribe to the very object the model changes, not to a
    // copy.
    EXPECT_EQ(model.GetPowerUpLevel(PlayerStatType::Income), &model.IncomeLevel());
    for (const PlayerStatType type : {PlayerStatType::FireRate, PlayerStatType::Range, PlayerStatType::Power}) {
        EXPECT_EQ(model.GetPowerUpLevel(type), nullptr) << static_cast<int>(type);
    }
}

// ---- The result screen's host operations ----

// A benefit of Power +2 and Income +1, each one more level for every pass through the table.
Game::Data::MilestoneBenefitsData PowerAndIncome() {
    Game::Data::MilestoneBenefitsData benefit;
    // Each entry gives the stat, its levels and the extra levels per pass. At loop count 2, Power
    // gains 2 + 1 * 2 = 4 and Income 1 + 1 * 2 = 3.
    benefit.stats = {{PlayerStatType::Power, 2, 1}, {PlayerStatType::Income, 1, 1}};
    return benefit;
}

TEST_F(GameModelTest, AClaimedBenefitRaisesItsStatsWithTheLoopBonusAndStartsTheNextMilestoneInOneSave) {
    GameData data = Saved(300, 5, 1);
    data.powerLevel = 3;
    data.milestoneIndex = 6;
    data.milestoneStep = 4;
    GameModel model(data, *_design);
    std::vector<GameData> saves;
    // Keeping each record handed over makes the number of saves countable; a file would show just
    // the last one.
    model.SetSaver([&saves](const GameData& saved) {
        saves.push_back(saved);
        return true;
    });

    model.ClaimMilestoneBenefit(PowerAndIncome(), 2);

    ASSERT_EQ(saves.size(), 1u) << "the levels and the milestone are saved together";
    EXPECT_EQ(saves[0].powerLevel, 3 + 2 + 2);
    EXPECT_EQ(saves[0].incomeLevel, 1 + 1 + 2);
    EXPECT_EQ(saves[0].milestoneIndex, 7);
    EXPECT_EQ(saves[0].milestoneStep, 0);
    EXPECT_EQ(saves[0].money, 300);
    EXPECT_EQ(model.IncomeLevelValue(), 4);
    // The expected value comes from a model built anew from the saved record, so a multiplier left
    // at the old income level would show.
    EXPECT_EQ(model.IncomeMultiplier(), GameModel(saves[0], *_design).IncomeMultiplier()) << "the multiplier follows";
}

TEST_F(GameModelTest, ADeclinedBenefitStartsTheNextMilestoneWithoutLevels) {
    GameData data = Saved(0);
    data.powerLevel = 3;
    data.milestoneIndex = 2;
    data.milestoneStep = 4;
    GameModel model(data, *_design);

    model.DeclineMilestoneBenefit();

    const GameData saved = GameData::Load(Testing::SavedFiles(), *_design);
    EXPECT_EQ(saved.milestoneIndex, 3);
    EXPECT_EQ(saved.milestoneStep, 0);
    EXPECT_EQ(saved.powerLevel, 3);
}

TEST_F(GameModelTest, MilestoneCountsAndLevelsStopAtTheirLimits) {
    constexpr std::int32_t Largest = std::numeric_limits<std::int32_t>::max();
    GameData data = Saved(0);
    data.milestoneIndex = Largest;
    data.milestoneStep = Largest;
    data.powerLevel = Largest - 1;
    data.fireRateLevel = 1;
    GameModel model(data, *_design);
    Testing::LogCapture log;

    // The step is already at the largest value, so one more must leave it there instead of
    // overflowing.
    model.CountMilestoneStep();
    EXPECT_EQ(model.Data().milestoneStep, Largest);

    Game::Data::MilestoneBenefitsData benefit;
    benefit.stats = {{PlayerStatType::Power, 5, 1}, {PlayerStatType::FireRate, -4, 1}};
    // Loop count 0 adds no bonus. Power would go 4 past the largest value and FireRate would fall
    // to 1 - 4 = -3, so both are held.
    model.ClaimMilestoneBenefit(benefit, 0);
    EXPECT_EQ(model.Data().powerLevel, Largest);
    EXPECT_EQ(model.Data().fireRateLevel, 0) << "a level never goes below 0: the file could not be read back";
    EXPECT_EQ(model.Data().milestoneIndex, Largest);
    EXPECT_EQ(model.Data().milestoneStep, 0);
    // One warning for each value held: the step, the Power level, the FireRate level and the
    // milestone index.
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 4);
    EXPECT_EQ(GameData::Load(Testing::SavedFiles(), *_design), model.Data()) << "what was held is what was saved";
}

TEST_F(GameModelTest, RewardMoneyIsRoundedHeldAtTheLargestRewardAndRefusedWhenItIsNoAmount) {
    struct Case {
        double amount;
        std::int64_t money;
        int errors;
    };
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    // 123.6 rounds to 124 and 0.4 to 0, which is no error. 1e12 is cut to the largest 32-bit
    // value, 2147483647. A NaN compares false with every number, so a test for amounts below 0
    // would not catch it.
    for (const Case& c : {Case{123.6, 1124, 0}, Case{0.4, 1000, 0}, Case{1e12, 1000 + 2147483647ll, 0},
                          Case{-5.0, 1000, 1}, Case{NaN, 1000, 1}}) {
        GameModel model(Saved(1000), *_design);
        Testing::LogCapture log;
        model.AddRewardMoney(c.amount);
        EXPECT_EQ(model.MoneyValue(), c.money) << c.amount;
        EXPECT_EQ(log.Count(Engine::LogType::Error), c.errors) << c.amount;
    }
}

}  // namespace
