// The end of a level on the real scene: enemies walk through the damage zone unopposed, the
// conveyor calls the level complete, the progress is saved and the scene is built again for
// the next level.

#include <gtest/gtest.h>

#include "Engine/Scene/SceneManager.h"
#include "Engine/Core/GameObject.h"
#include "Game/Data/GameModel.h"
#include "Game/Flow/GameStates.h"
#include "Game/Events/IGameEventStream.h"
#include "Game/UI/GameUI.h"
#include "tests/Support/FlowTestSupport.h"
#include "tests/Support/SavedFiles.h"

namespace {

using FlowTesting::Spawn;
using Game::Util::Pattern::ServiceLocator;

// Two levels, told apart by their enemy count; the enemies appear close to the cannons.
const std::vector<std::vector<Spawn>> TwoLevels = {{Spawn{0.5f}}, {Spawn{0.5f, true}, Spawn{0.5f}}};
constexpr float NearSpawn = 8.0f;

class FlowLevelCompleteTest : public FlowTesting::GameSceneTest {
protected:
    bool RunUntilLevelComplete() {
        return RunUntil([this] { return CurrentStateAs<Game::LevelCompleteGameState>() != nullptr; }, 20.0f);
    }
    bool RunUntilLoadCount(int count, float limit) {
        return RunUntil([this, count] { return Engine::SceneManager::Of(World()).LoadCount() >= count; }, limit);
    }
    Game::GameUI& Hud() { return *World().Services().Resolve<Game::GameUI>(); }
};

TEST_F(FlowLevelCompleteTest, TheLastEnemyThroughSavesTheProgressAndTheNextLevelLoadsASecondAfterTheAnimation) {
    LoadGame(TwoLevels, 0, NearSpawn);
    ASSERT_TRUE(RunUntilLevelComplete());
    EXPECT_EQ(TraceCount("through"), 1);
    EXPECT_EQ(Manager().Model().LevelIndex(), 1);
    EXPECT_EQ(Manager().Model().ClearCount(), 1);
    const Game::Data::GameData saved = Game::Data::GameData::Load(Testing::SavedFiles(), Design());
    EXPECT_EQ(saved.level, 1);
    EXPECT_EQ(saved.clearCount, 1);
    EXPECT_TRUE(Hud().AftergameUI()->ActiveSelf());

    // The panel's animation ends with the level-complete label grown to full size.
    double reloadedAt = -1.0;
    Engine::Subscription loads = Engine::SceneManager::Of(World()).SceneLoaded().Subscribe([&](int) { reloadedAt = Now(); });
    double animationEndedAt = -1.0;
    Engine::Transform* label = Hud()._levelCompleteLabel;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (reloadedAt >= 0.0) return true;
            if (animationEndedAt < 0.0 && label->Owner().ActiveSelf() && label->LocalScale().x == 1.0f) {
                animationEndedAt = Now();
            }
            return false;
        },
        5.0f));
    ASSERT_GE(animationEndedAt, 0.0);
    EXPECT_GE(reloadedAt - animationEndedAt, 1.0 - 1e-4);
    EXPECT_LE(reloadedAt - animationEndedAt, 1.0 + 3 * Frame);

    // The new scene plays the next level from the saved progress.
    EXPECT_EQ(Engine::SceneManager::Of(World()).LoadCount(), 2);
    RunFrames(1);
    EXPECT_EQ(Manager().Model().LevelIndex(), 1);
    EXPECT_EQ(Manager().Model().CurrentLevelData().EnemyCount(), 2);
    EXPECT_EQ(Queue().KillCount() + Queue().DamageCount(), 0);
    EXPECT_NE(CurrentStateAs<Game::PlayerInputGameState>(), nullptr);
    EXPECT_FALSE(Hud().AftergameUI()->ActiveSelf());
}

TEST_F(FlowLevelCompleteTest, EveryLevelCountsAsClearedAndTheListStartsAgainAfterTheLastLevel) {
    LoadGame(TwoLevels, 0, NearSpawn);
    ASSERT_TRUE(RunUntilLevelComplete());
    ASSERT_TRUE(RunUntilLoadCount(2, 5.0f));
    RunFrames(1);
    ASSERT_EQ(Manager().Model().CurrentLevelData().EnemyCount(), 2);

    ASSERT_TRUE(RunUntilLevelComplete());
    EXPECT_EQ(TraceCount("through"), 3);
    ASSERT_TRUE(RunUntilLoadCount(3, 5.0f));
    RunFrames(1);

    // Level index 2 of two levels plays the first level again.
    EXPECT_EQ(Manager().Model().LevelIndex(), 2);
    EXPECT_EQ(Manager().Model().ClearCount(), 2);
    EXPECT_EQ(Manager().Model().CurrentLevelData().EnemyCount(), 1);
    const Game::Data::GameData saved = Game::Data::GameData::Load(Testing::SavedFiles(), Design());
    EXPECT_EQ(saved.level, 2);
    EXPECT_EQ(saved.clearCount, 2);
}

TEST_F(FlowLevelCompleteTest, AConfirmStillSwingingWhenTheLevelEndsReturnsToInputAndTheSceneStillReloads) {
    LoadGame({{Spawn{}}});
    Swipe(200.0f, 520.0f);  // just past the threshold: a long exit swing
    ASSERT_NE(CurrentStateAs<Game::ConfirmInputGameState>(), nullptr);

    // The level's only enemy gets through while the bullet is still swinging.
    World().Services().Resolve<Game::IGameEventStream>()->SendDamageEvent(nullptr);
    ASSERT_NE(CurrentStateAs<Game::LevelCompleteGameState>(), nullptr);

    ASSERT_TRUE(RunUntil([this] { return CurrentStateAs<Game::PlayerInputGameState>() != nullptr; }, 2.0f));
    EXPECT_EQ(Shots(true), 1);
    ASSERT_TRUE(RunUntilLoadCount(2, 4.0f));
    RunFrames(1);
    EXPECT_EQ(Manager().Model().LevelIndex(), 1);
    EXPECT_EQ(Game::Data::GameData::Load(Testing::SavedFiles(), Design()).level, 1);
}

}  // namespace
