// The upgrade economy in the level flow, on the real scene: the shop holds the level until PLAY,
// a purchase spends the money and puts the stat into play, a cleared level pays its kills through
// the tower and the result screen, a reached milestone can be declined, and a level without a star
// is played again. Every press is a tap on the screen, as a player's.

#include <string>

#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRect.h"
#include "Game/Combat/Cannon.h"
#include "Game/Conveyor/BulletSortableObject.h"
#include "Game/Data/GameModel.h"
#include "Game/Flow/Economy.h"
#include "Game/Flow/EconomyStates.h"
#include "Game/Flow/GameStates.h"
#include "Game/UI/GameUI.h"
#include "tests/Support/FlowTestSupport.h"
#include "tests/Support/SavedFiles.h"

namespace {

using FlowTesting::Spawn;
using Game::Util::PlayerStatType;

// One scout each, on the left, close to the cannons, soon after the level starts.
const std::vector<std::vector<Spawn>> TwoLevels = {{Spawn{0.5f}}, {Spawn{0.5f}}};
constexpr float NearSpawn = 8.0f;

class FlowEconomyTest : public FlowTesting::GameSceneTest {
protected:
    void LoadEconomy(std::int64_t money = 0, std::int32_t milestoneStep = 0, int savedLevel = 0) {
        _economy = Game::GameScene::Economy::On;
        if (money != 0 || milestoneStep != 0 || savedLevel != 0) {
            // The asset must be there for the fresh record's template: written once here, again by LoadGame.
            DataTesting::ScopedAssetFolder assets(FlowTesting::GameParameterJson(TwoLevels, NearSpawn));
            const std::unique_ptr<Game::Data::GameParameter> design = Game::Data::GameParameter::Load(assets.Assets());
            ASSERT_TRUE(design);
            Game::Data::GameData saved = Game::Data::GameData::Fresh(*design);
            saved.money = money;
            saved.milestoneStep = milestoneStep;
            saved.level = savedLevel;
            ASSERT_TRUE(saved.Save(Testing::SavedFiles()));
        }
        LoadGame(TwoLevels, 0, NearSpawn);
    }

    Engine::Button* Button(const char* name) {
        Engine::GameObject* object = World().FindObject(name);
        return object ? object->GetComponent<Engine::Button>() : nullptr;
    }
    Engine::Button& StartButton() { return Required(Hud()._startLevelButton, "start button"); }
    Game::GameUI& Hud() { return Required(World().Services().Resolve<Game::GameUI>(), "HUD"); }
    static bool Tappable(const Engine::Button* button) {
        return button && button->IsActiveAndEnabled() && button->Interactable();
    }
    // A finger down on the button's middle and up again.
    void Tap(Engine::Button& button) {
        const glm::vec2 at = Required(button.GetGameObject().GetComponent<Engine::UIRect>(), "button rect")
                                 .ScreenRect()
                                 .Center();
        World().Input().QueueTouch(Finger, Engine::TouchPhase::Began, at);
        RunFrames(1);
        World().Input().QueueTouch(Finger, Engine::TouchPhase::Ended, at);
        RunFrames(1);
    }
    bool TapWhenTappable(const char* name, float limit) {
        if (!RunUntil([&] { return Tappable(Button(name)); }, limit)) return false;
        Tap(*Button(name));
        return true;
    }
    Engine::GameObject& Tower() { return Required(Required(Manager()._economy, "economy")._tower, "tower"); }
    bool RunUntilLoadCount(int count, float limit) {
        return RunUntil([this, count] { return Engine::SceneManager::Of(World()).LoadCount() >= count; }, limit);
    }
    // Shoots the front bullet at the left lane until the level ends.
    bool KillTheLeftScout() {
        return RunUntil(
            [this] {
                if (CurrentStateAs<Game::PlayerInputGameState>()) Swipe(540.0f, 1.0f);
                return CurrentStateAs<Game::LevelResultGameState>() != nullptr;
            },
            20.0f);
    }
};

TEST_F(FlowEconomyTest, TheShopHoldsTheLevelUntilPlayIsTapped) {
    LoadEconomy();
    EXPECT_NE(CurrentStateAs<Game::ShopGameState>(), nullptr);
    ASSERT_TRUE(Tappable(&StartButton()));
    RunFrames(120);  // the scout would have come after half a second of play
    EXPECT_EQ(TraceCount("level_start"), 0);
    EXPECT_EQ(TraceCount("spawn"), 0);

    Tap(StartButton());
    EXPECT_NE(CurrentStateAs<Game::PlayerInputGameState>(), nullptr);
    EXPECT_EQ(TraceCount("level_start"), 1);
    EXPECT_FALSE(StartButton().IsActiveAndEnabled());
    ASSERT_TRUE(RunUntil([this] { return TraceCount("spawn") == 1; }, 2.0f));
}

TEST_F(FlowEconomyTest, APurchaseSpendsTheMoneySavesTheLevelAndPutsTheStatIntoPlay) {
    // The test tables: 100 % at level 0, 110 % at level 1, the first level costs 10.
    LoadEconomy(25);
    ASSERT_TRUE(Tappable(Button("PowerButton")));
    Tap(*Button("PowerButton"));
    EXPECT_EQ(Manager().Model().MoneyValue(), 15);
    EXPECT_EQ(Game::Data::GameData::Load(Testing::SavedFiles(), Design()).powerLevel, 1);
    EXPECT_EQ(TraceCount("purchase", R"("stat":"Power","stat_level":1,"price":10,"money":15)"), 1);
    Tap(*Button("FireRateButton"));
    // 5 left: nothing more is affordable.
    EXPECT_FALSE(Tappable(Button("RangeButton")));

    Tap(StartButton());
    // Power 110 %: a bullet of power 10 takes 11; Range 100 %: 20 m of reach; Fire Rate 110 %: the
    // swing off the conveyor (0.15 s from rest) takes a tenth less time.
    EXPECT_FLOAT_EQ(Cannon(false)._shotRange, 20.0f);
    EXPECT_NEAR(Front()._maxExitDuration, 0.15f / 1.1f, 1e-5f);
    ASSERT_TRUE(RunUntil([this] { return TraceCount("spawn") == 1; }, 2.0f));
    Swipe(540.0f, 1.0f);
    ASSERT_TRUE(RunUntil([this] { return TraceCount("hit") == 1; }, 5.0f));
    EXPECT_EQ(TraceCount("hit", R"("damage":11)"), 1);
}

TEST_F(FlowEconomyTest, AClearedLevelPaysItsKillsThroughTheResultScreenAndTheNextLevelOpensWithTheShop) {
    LoadEconomy();
    Tap(StartButton());
    ASSERT_TRUE(KillTheLeftScout());
    EXPECT_EQ(Manager().Model().LevelIndex(), 1);
    EXPECT_EQ(Game::Data::GameData::Load(Testing::SavedFiles(), Design()).level, 1);

    // The tower shows the share of the enemies killed; then the gauge offers to multiply the
    // money, or to take the plain amount: one kill, 5 a kill, income x1.
    ASSERT_TRUE(RunUntil([this] { return Tower().ActiveSelf(); }, 5.0f));
    ASSERT_TRUE(RunUntil([this] { return Tappable(Button("TakeMoney")); }, 20.0f));
    EXPECT_TRUE(Manager()._economy->_resultDim->ActiveSelf()) << "the lanes are dimmed behind the result screen";
    EXPECT_FALSE(Tower().ActiveSelf());
    Tap(*Button("TakeMoney"));
    ASSERT_TRUE(RunUntilLoadCount(2, 5.0f));
    EXPECT_EQ(TraceCount("earned", R"("level":0,"amount":5,"multiplier":1,"money":5)"), 1);
    const Game::Data::GameData saved = Game::Data::GameData::Load(Testing::SavedFiles(), Design());
    EXPECT_EQ(saved.money, 5);
    EXPECT_EQ(saved.milestoneStep, 1);
    RunFrames(1);
    EXPECT_NE(CurrentStateAs<Game::ShopGameState>(), nullptr);
    EXPECT_EQ(Manager().Model().CurrentLevelData().EnemyCount(), 1);
    EXPECT_EQ(Manager().Model().MoneyValue(), 5);
}

TEST_F(FlowEconomyTest, DecliningAReachedMilestoneStartsTheNextOneWithoutItsLevels) {
    // The test milestone takes four levels; this one is the fourth.
    LoadEconomy(0, 3);
    Tap(StartButton());
    ASSERT_TRUE(KillTheLeftScout());
    ASSERT_TRUE(TapWhenTappable("Decline", 30.0f));
    ASSERT_TRUE(TapWhenTappable("TakeMoney", 20.0f));
    ASSERT_TRUE(RunUntilLoadCount(2, 5.0f));
    EXPECT_EQ(TraceCount("milestone_declined", R"("level":0,"milestone":0)"), 1);
    EXPECT_EQ(TraceCount("milestone_claimed"), 0);
    const Game::Data::GameData saved = Game::Data::GameData::Load(Testing::SavedFiles(), Design());
    EXPECT_EQ(saved.milestoneIndex, 1);
    EXPECT_EQ(saved.milestoneStep, 0);
    EXPECT_EQ(saved.powerLevel, 0);
}

TEST_F(FlowEconomyTest, ALevelWithoutAStarIsFailedAndPlayedAgain) {
    LoadEconomy();
    Tap(StartButton());
    // Nobody shoots: the scout walks through.
    ASSERT_TRUE(RunUntil([this] { return CurrentStateAs<Game::LevelResultGameState>() != nullptr; }, 20.0f));
    EXPECT_EQ(TraceCount("level_failed", R"("level":0)"), 1);
    EXPECT_EQ(TraceCount("save"), 0);
    auto* label = Hud()._levelCompleteLabel->Owner().GetComponent<Engine::Text>();
    ASSERT_TRUE(RunUntil([&] { return label->GetGameObject().ActiveSelf(); }, 3.0f));
    EXPECT_EQ(label->GetText(), "LEVEL FAILED");
    EXPECT_FALSE(Tower().ActiveSelf());

    ASSERT_TRUE(RunUntilLoadCount(2, 10.0f));
    RunFrames(1);
    EXPECT_EQ(Manager().Model().LevelIndex(), 0);
    EXPECT_NE(CurrentStateAs<Game::ShopGameState>(), nullptr);
    EXPECT_EQ(Game::Data::GameData::Load(Testing::SavedFiles(), Design()).level, 0);
}

}  // namespace
