/*
 * Plays the shipped game scene frame by frame and checks what its right cannon and its damage zone
 * do to enemies placed by hand. The fixture loads the scene, looks up its event stream, enemy
 * pool, cannon and conveyor queue, and counts kill and damage events for the tests to compare.
 * Each test stands enemies in the lane, then fires or deals damage directly, and runs frames
 * before reading health, position or the counters.
 */
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "Engine/Scene/SceneManager.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/RigidBody.h"
#include "Game/Combat/Bullet.h"
#include "Game/Combat/Cannon.h"
#include "Game/Combat/Enemy.h"
#include "Game/Combat/EnemyFactory.h"
#include "Game/Combat/EnemyStates.h"
#include "Game/Conveyor/CannonSortableQueue.h"
#include "Game/Data/GameParameter.h"
#include "Game/Flow/GameScene.h"
#include "Game/Events/IGameEventStream.h"
#include "Game/Util/ServiceLocator.h"
#include "tests/Support/TempDataDirectory.h"
#include "tests/Support/RunUntil.h"

// The game scene's own templates and layer settings, with the shipped design data: the shots
// of its cannons must reach every kind of enemy, and fallen enemies must be out of play.
namespace {

using Game::Object::Enemy;
using Game::Util::Pattern::ServiceLocator;

constexpr float Frame = 1.0f / 60.0f;

class GameSceneCombatTest : public ::testing::Test {
protected:
    GameSceneCombatTest() {
        Game::GameScene::Register(world);
        Engine::SceneManager::Of(world).LoadScene(Game::GameScene::BuildIndex);
        world.RunFrame(Frame);
        events = world.Services().Resolve<Game::IGameEventStream>();
        enemies = world.Services().Resolve<Game::EnemyFactory>();
        // The level's own enemies walk the left lane; the tests use the right one.
        cannon = world.FindObject("RightCannon")->GetComponent<Game::Object::Cannon>();
        queue = world.FindObject("Conveyor")->GetComponent<Game::Object::CannonSortableQueue>();
        subscriptions.Add(events->EnemyKillEventStream().Subscribe([this](Game::Object::EnemyData) { ++kills; }));
        subscriptions.Add(events->DamageEventStream().Subscribe([this](Enemy*) { ++through; }));
    }
    ~GameSceneCombatTest() override {
        // Both handlers capture this. The destructor body runs before members are destroyed, so
        // they are detached while the world and its event stream still exist.
        subscriptions.DisposeAll();
    }

    // An enemy of the template standing (speed 0) in the right lane.
    Enemy* Stand(const std::string& name, std::int64_t health, float distance) {
        // The name must be a key of the queue's templates, since at() throws for an unknown one.
        Enemy* enemy = enemies->GetIdleObject(*queue->_enemyPrefabs.at(name));
        enemy->Init({health, &cannon->GetTransform(), distance, 0.0f});
        return enemy;
    }

    template <class Condition>
    bool RunUntil(Condition condition, float seconds) {
        return Testing::RunUntil(world, condition, seconds, Frame);
    }

    // Declared before the world, so it is set up first and outlives it.
    Testing::TempDataDirectory data;
    Engine::World world;
    Game::IGameEventStream* events = nullptr;
    Game::EnemyFactory* enemies = nullptr;
    Game::Object::Cannon* cannon = nullptr;
    Game::Object::CannonSortableQueue* queue = nullptr;
    Engine::SubscriptionList subscriptions;
    int kills = 0;
    int through = 0;
};

TEST_F(GameSceneCombatTest, EveryShotReachesEveryKindOfEnemyAlongTheLaneWithoutShovingIt) {
    ASSERT_FALSE(queue->_enemyPrefabs.empty());
    for (const auto& [name, prefab] : queue->_enemyPrefabs) {
        // Near, under the top of the arc, and far.
        for (float distance : {8.0f, 25.0f, 45.0f}) {
            SCOPED_TRACE(name + " at " + std::to_string(distance));
            // Health is far above one shot's power, so the enemy survives and the exact loss can
            // be read.
            Enemy* enemy = Stand(name, 1000, distance);
            world.RunFrame(Frame);
            const glm::vec3 before = enemy->GetTransform().Position();
            cannon->Shoot();
            ASSERT_TRUE(RunUntil([&] { return enemy->Health() < 1000; }, 0.7f)) << "the shot went past";
            // Ten more frames give a second hit or a late shove time to show in the checks below.
            world.RunFrames(10, Frame);

            EXPECT_EQ(enemy->Health(), 1000 - cannon->_bulletPrefab->_power);
            EXPECT_NEAR(glm::distance(enemy->GetTransform().Position(), before), 0.0f, 1e-3f);
            // Otherwise this enemy would stand between the cannon and the next, farther one.
            enemy->RemoveFromStage();
        }
    }
    EXPECT_EQ(kills, 0);
}

TEST_F(GameSceneCombatTest, AFallenEnemyIsOutOfPlayForShotsAndForTheDamageZone) {
    const std::string name = queue->_enemyPrefabs.begin()->first;
    // Offset along Z from cannon to zone, so an enemy stood at this distance is inside the zone.
    const float zoneDistance = world.FindObject("DamageZone")->GetTransform().Position().z -
                               cannon->GetTransform().Position().z;

    // Killed inside the damage zone before any physics step could report it.
    Enemy* fallenInZone = Stand(name, 10, zoneDistance);
    // Damage equal to the full health kills at once, with no frame run since the enemy was placed.
    fallenInZone->TakeDamage({10, glm::vec3(0.0f)});
    Enemy* fallenInLane = Stand(name, 10, 20.0f);
    fallenInLane->TakeDamage({10, glm::vec3(0.0f)});
    ASSERT_EQ(kills, 2);
    cannon->Shoot();
    // 40 frames are about 0.67 s, time for the shot to pass the fallen enemy 20 units out.
    world.RunFrames(40, Frame);

    EXPECT_EQ(kills, 2) << "the shot flies through the fallen";
    EXPECT_EQ(through, 0) << "the zone does not count the fallen";
    // The fallen body is still active, so the zero count above is not owed to its having left the
    // scene.
    EXPECT_TRUE(fallenInZone->GetGameObject().ActiveSelf());

    // The counterpart: same place and health but alive, which shows that the zone does react
    // there.
    Enemy* walking = Stand(name, 10, zoneDistance);
    world.RunFrame(Frame);
    EXPECT_EQ(through, 1) << "a walking enemy there is caught at once";
    EXPECT_FALSE(walking->GetGameObject().ActiveSelf());
}

TEST_F(GameSceneCombatTest, ALethalShotKnocksTheEnemyAwayDownTheLane) {
    Enemy* enemy = Stand(queue->_enemyPrefabs.begin()->first, 10, 20.0f);
    world.RunFrame(Frame);
    const float start = enemy->GetTransform().Position().z;
    cannon->Shoot();
    ASSERT_TRUE(RunUntil([&] { return kills == 1; }, 0.7f));
    // Half a second for the push to carry the body along.
    world.RunFrames(30, Frame);

    EXPECT_GT(enemy->GetTransform().Position().z - start, 2.0f) << "a walking enemy is kinematic; the fallen one is pushed";
    EXPECT_FALSE(enemy->Body().IsKinematic());
}

}  // namespace
