// The game manager on the real scene: how a level starts, the physics-step stream it feeds,
// and what it does when an enemy gets through.

#include <gtest/gtest.h>

#include "Engine/Camera/Camera.h"
#include "Engine/Core/GameObject.h"
#include "Game/Combat/EffectFactory.h"
#include "Game/Combat/EffectParticle.h"
#include "Game/Combat/Enemy.h"
#include "Game/Combat/EnemyFactory.h"
#include "Game/Flow/GameStates.h"
#include "Game/Events/IGameEventStream.h"
#include "Game/UI/GameUI.h"
#include "tests/Support/FlowTestSupport.h"

namespace {

using FlowTesting::Spawn;
using Game::Util::Pattern::ServiceLocator;

class FlowGameManagerTest : public FlowTesting::GameSceneTest {};

TEST_F(FlowGameManagerTest, TheLevelStartsStraightIntoReadingSwipesWithTheRowBuiltAndThePregamePanelShown) {
    // The two levels differ in enemy count, one against two, so the count of 2 checked below shows
    // that saved index 1 picked the second level's data and not the first's.
    LoadGame({{Spawn{}}, {Spawn{}, Spawn{}}}, /*savedLevel=*/1);

    EXPECT_NE(CurrentStateAs<Game::PlayerInputGameState>(), nullptr);
    EXPECT_EQ(Manager().Model().LevelIndex(), 1);
    EXPECT_EQ(Manager().Model().CurrentLevelData().EnemyCount(), 2);
    EXPECT_EQ(Queue().Objects().size(), 10u);
    auto* ui = World().Services().Resolve<Game::GameUI>();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->PregameUI()->ActiveSelf());
    EXPECT_FALSE(ui->AftergameUI()->ActiveSelf());
    EXPECT_EQ(TraceCount("level_start", "\"level\":1"), 1);
}

TEST_F(FlowGameManagerTest, EveryPhysicsStepReachesTheEventHubWithTheFixedStep) {
    LoadGame({{Spawn{}}});
    // Declared before the subscription, whose callback holds it by reference, so it is destroyed
    // after it.
    std::vector<float> steps;
    Engine::Subscription s = World().Services().Resolve<Game::IGameEventStream>()->GameFixedUpdateStream().Subscribe(
        [&](float step) { steps.push_back(step); });
    RunFrames(60);  // one second of 0.02 s physics steps
    // 1 s / 0.02 s gives 50 steps; the margin of one allows for a step that falls just across
    // either end of the run.
    EXPECT_NEAR(static_cast<double>(steps.size()), 50.0, 1.0);
    for (float step : steps) EXPECT_FLOAT_EQ(step, 0.02f);
}

TEST_F(FlowGameManagerTest, AnEnemyThroughPlaysTheDamageEffectWhereItWasAndShakesTheCamera) {
    // The first enemy starts 8 units away in the right lane and walks through; the second never
    // comes, which keeps the level from completing after a single pass.
    LoadGame({{Spawn{0.5f, true}, Spawn{}}}, 0, 8.0f);
    Engine::Transform& camera = Engine::Camera::Main(World())->GetTransform();
    // A copy taken before anything gets through, as the rest position that the shake is measured
    // from.
    const glm::vec3 cameraRest = camera.LocalPosition();
    ASSERT_TRUE(RunUntil([this] { return TraceCount("through") == 1; }, 10.0f));

    // The size checks come before the indexing below, and a single object in each list leaves no
    // doubt which enemy the effect belongs to.
    const auto& enemies = World().Services().Resolve<Game::EnemyFactory>()->PreparedObjects(*Queue()._enemyPrefabs.at("Scout"));
    ASSERT_EQ(enemies.size(), 1u);
    const auto& effects = World().Services().Resolve<Game::EffectFactory>()->PreparedObjects(*Manager()._damagePrefab);
    ASSERT_EQ(effects.size(), 1u);
    const glm::vec3 where = effects[0]->GetTransform().Position();
    const glm::vec3 enemy = enemies[0]->GetTransform().Position();
    EXPECT_NEAR(where.x, enemy.x, 1e-4f);
    EXPECT_NEAR(where.y, enemy.y, 1e-4f);
    EXPECT_NEAR(where.z, enemy.z, 1e-4f);
    EXPECT_NEAR(where.x, Game::GameScene::LaneOffset, 0.5f);  // in the right lane

    // The largest offset over the whole shake is kept, because a single frame could catch the
    // camera close to its rest position.
    float largestOffset = 0.0f;
    for (int i = 0; i < 24; ++i) {  // 0.4 s
        RunFrames(1);
        largestOffset = std::max(largestOffset, glm::length(camera.LocalPosition() - cameraRest));
    }
    EXPECT_GT(largestOffset, 0.1f);
    // Two frames past the 0.4 s the camera must be back where it started, so a shake leaves no
    // lasting drift.
    RunFrames(2);
    EXPECT_NEAR(glm::length(camera.LocalPosition() - cameraRest), 0.0f, 1e-5f);
    // One of two enemies: the level goes on.
    EXPECT_NE(CurrentStateAs<Game::PlayerInputGameState>(), nullptr);
}

TEST_F(FlowGameManagerTest, TenEnemiesThroughInQuickSuccessionShakeTheCameraAndItComesBackToRest) {
    // Eleven enemies far away: ten get through, one every other frame, and the level goes on.
    LoadGame({std::vector<Spawn>(11, Spawn{500.0f})});
    Engine::Transform& camera = Engine::Camera::Main(World())->GetTransform();
    const glm::vec3 cameraRest = camera.LocalPosition();
    auto* events = World().Services().Resolve<Game::IGameEventStream>();
    float largestOffset = 0.0f;
    for (int leak = 0; leak < 10; ++leak) {
        events->SendDamageEvent(nullptr);
        RunFrames(2);
        largestOffset = std::max(largestOffset, glm::length(camera.LocalPosition() - cameraRest));
    }
    EXPECT_GT(largestOffset, 0.1f) << "the leaks shake the camera";

    // The last shake lasts 0.4 s from its start, two frames ago; one frame after its end the
    // camera stands exactly where it stood before the first.
    RunFrames(23);
    EXPECT_EQ(camera.LocalPosition(), cameraRest);
    EXPECT_NE(CurrentStateAs<Game::PlayerInputGameState>(), nullptr);
}

}  // namespace
