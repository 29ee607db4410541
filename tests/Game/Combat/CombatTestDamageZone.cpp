/*
 * Checks that a damage zone reports a living enemy once, takes it off the stage and ignores
 * whatever else lies inside it. The fixture builds the zone by hand as a trigger box with a
 * DamageChecker. The tests let an enemy walk into it or move the zone over bodies already standing
 * in the lane. The rig's through and kills lists tell the two ways out of play apart: an enemy
 * that got through must not count as killed, and a fallen one must not count as through.
 */
#include <string>

#include <gtest/gtest.h>

#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/SphereCollider.h"
#include "Game/Combat/DamageChecker.h"
#include "Game/Combat/EnemyStates.h"
#include "tests/Game/Combat/CombatTestRig.h"

namespace {

using CombatTesting::CombatRig;
using CombatTesting::Layer;
using CombatTesting::Step;
using Game::Object::Enemy;
using Game::Util::LayerEnum;

// The damage zone in front of the lane's cannon, as the game scene places it: a trigger box on
// the IgnoreRaycast layer from z = 2 to z = 3.
class DamageZoneTest : public ::testing::Test {
protected:
    DamageZoneTest() {
        zone = rig.world.CreateObject("DamageZone");
        zone->SetLayer(Layer(LayerEnum::IgnoreRaycast));
        zone->GetTransform().SetPosition({0.0f, 1.0f, 2.5f});
        auto* volume = zone->AddComponent<Engine::BoxCollider>();
        // Centred at z = 2.5 with a depth of 1, it spans z = 2 to 3, and x = -5 to 5 across the
        // lane.
        volume->SetSize({10.0f, 2.0f, 1.0f});
        volume->SetTrigger(true);
        zone->AddComponent<Game::DamageChecker>();
        rig.world.RunFrame(Step);
    }

    // Moves the zone (a static trigger follows its transform) over a point of the lane.
    void MoveZoneTo(float z) { zone->GetTransform().SetPosition({0.0f, 1.0f, z}); }

    CombatRig rig;
    Engine::GameObject* zone = nullptr;
    Enemy* prefab = rig.MakeEnemy();
};

TEST_F(DamageZoneTest, AnEnemyWalkingInIsReportedOnceAndRemovedAtOnce) {
    Enemy* enemy = rig.Spawn(*prefab, 10, 8.0f, 5.0f);
    bool activeWhenReported = false;
    // The flag has to be read inside the callback: once RunUntil() returns the enemy is already
    // inactive, and the order of report and removal could no longer be told.
    Engine::Subscription watch = rig.events.DamageEventStream().Subscribe([&](Enemy* reported) {
        activeWhenReported = reported->GetGameObject().ActiveSelf();
    });
    // The entrance and at most one second for the 5 units from z = 8 to z = 3 fit well within the
    // limit.
    ASSERT_TRUE(rig.RunUntil([&] { return !rig.through.empty(); }, 3.0f));

    EXPECT_FALSE(enemy->GetGameObject().ActiveSelf()) << "gone in the step it arrived";
    EXPECT_TRUE(activeWhenReported) << "reported first, then removed";
    const glm::vec3 stoppedAt = enemy->GetTransform().Position();
    EXPECT_GT(stoppedAt.z, 3.0f) << "removed at the zone's edge, not after crossing it";
    // At 5 units a second this would carry an enemy that was still walking 10 units, right through
    // the zone.
    rig.Run(2.0f);
    ASSERT_EQ(rig.through.size(), 1u);
    EXPECT_EQ(rig.through.front(), enemy);
    EXPECT_TRUE(rig.kills.empty());
    EXPECT_EQ(enemy->GetTransform().Position(), stoppedAt);
}

TEST_F(DamageZoneTest, FallenEnemiesAndOtherBodiesAreLeftAlone) {
    Enemy* fallen = rig.Spawn(*prefab, 10, 12.0f, 0.0f);
    // The enemy falls while the zone is still at its first place, so the zone meets it only as a
    // fallen one.
    rig.Run(0.1f);
    fallen->TakeDamage({10, glm::vec3(0.0f)});  // dies where it stands
    ASSERT_EQ(rig.kills.size(), 1u);

    // A ball on the walking enemies' layer that is not an enemy.
    Engine::GameObject* ball = rig.world.CreateObject("Ball");
    ball->SetLayer(Layer(LayerEnum::ActiveEnemy));
    ball->GetTransform().SetPosition({3.0f, 0.5f, 12.0f});
    // Kinematic, so it stays where it is put; x = 3 lies inside the zone's half width of 5.
    ball->AddComponent<Engine::RigidBody>()->SetKinematic(true);
    ball->AddComponent<Engine::SphereCollider>();

    MoveZoneTo(12.0f);
    // Short enough to end before the fallen enemy leaves by itself, so a missing body could only
    // be the zone's doing.
    rig.Run(1.0f);
    EXPECT_TRUE(rig.through.empty());
    EXPECT_TRUE(fallen->GetGameObject().ActiveSelf()) << "it leaves 3 s after its fall, not earlier";
    EXPECT_TRUE(ball->ActiveSelf());

    // The same place still catches a walking enemy.
    Enemy* walking = rig.Spawn(*prefab, 10, 12.0f, 0.0f);
    // Shorter than the entrance, so the enemy is caught before it takes a step.
    rig.Run(0.1f);
    ASSERT_EQ(rig.through.size(), 1u);
    EXPECT_EQ(rig.through.front(), walking);
}

TEST_F(DamageZoneTest, AnEnemyRemovedWhileStaggeringNeverWalksAgain) {
    Enemy* enemy = rig.Spawn(*prefab, 10, 12.0f, 5.0f);
    ASSERT_TRUE(rig.RunUntil([&] { return enemy->Animator().IsInState("Move"); }, 2.0f));
    rig.Run(0.1f);
    enemy->TakeDamage({3, {0.0f, 0.0f, 1.0f}});
    rig.world.RunFrame(Step);
    ASSERT_NE(dynamic_cast<Game::Object::HitEnemyState*>(enemy->CurrentState()), nullptr);

    // A staggering enemy stands still, so the zone is brought to it.
    MoveZoneTo(enemy->GetTransform().Position().z);
    // A single frame, so the removal comes while the stagger is still running.
    rig.world.RunFrame(Step);
    ASSERT_EQ(rig.through.size(), 1u);
    ASSERT_FALSE(enemy->GetGameObject().ActiveSelf());
    const glm::vec3 removedAt = enemy->GetTransform().Position();

    // Many times the length of the stagger, which would have ended long ago on an active enemy.
    rig.Run(2.0f);
    EXPECT_EQ(enemy->GetTransform().Position(), removedAt);
    EXPECT_NE(dynamic_cast<Game::Object::HitEnemyState*>(enemy->CurrentState()), nullptr)
        << "the stagger never hands over to walking while the enemy is off the stage";
    EXPECT_EQ(rig.through.size(), 1u);
}

}  // namespace
