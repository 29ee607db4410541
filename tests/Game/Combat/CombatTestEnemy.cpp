/*
 * Follows an enemy from Init() through its entrance, walk, stagger and death, checking at each
 * stage its state object, health, label, layer, animator and position. Enemies come from the rig's
 * pool and are hit either by calling TakeDamage() directly, which shows what changes within the
 * call, or by a fired bullet, which also tests the order of physics, animation and state changes
 * within a frame. Expected distances come from speed times time, and expected durations from the
 * animation clips, with a few steps of tolerance. Kill events are collected in the rig's kills
 * list.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "Engine/UI/Text.h"
#include "Game/Combat/EnemyStates.h"
#include "tests/Game/Combat/CombatTestRig.h"

namespace {

using CombatTesting::CombatRig;
using CombatTesting::Layer;
using CombatTesting::Step;
using Game::Object::DeadEnemyState;
using Game::Object::Enemy;
using Game::Object::HitEnemyState;
using Game::Object::MoveEnemyState;
using Game::Object::SpawnEnemyState;
using Game::Util::LayerEnum;

template <class State>
bool IsIn(const Enemy& enemy) {
    // A null state gives false, and a class derived from State would count as State.
    return dynamic_cast<State*>(enemy.CurrentState()) != nullptr;
}

const std::string& Label(const Enemy& enemy) { return enemy._healthLabel->GetText(); }

// Along the lane: how far the enemy still is from its cannon.
float DistanceToCannon(const Enemy& enemy) {
    // A plain distance without a sign: it would grow again if an enemy walked past its cannon.
    return glm::distance(enemy.GetTransform().Position(), enemy.Target()->Position());
}

class EnemyTest : public ::testing::Test {
protected:
    EnemyTest() { rig.world.RunFrame(Step); }

    // Runs until the entrance is over and the enemy walks.
    void WalkIn(Enemy& enemy) {
        // A fatal check in a helper leaves only the helper; the calling test goes on after a
        // failure here.
        ASSERT_TRUE(rig.RunUntil([&] { return IsIn<MoveEnemyState>(enemy); }, 2.0f));
        // Gives the enemy a few steps of walking, so that a test does not begin on the very frame
        // of the state change.
        rig.Run(0.1f);
    }

    CombatRig rig;
    Enemy* prefab = rig.MakeEnemy();
};

TEST_F(EnemyTest, AHitBelowTheHealthStaggersALethalOneKills) {
    // An enemy of health 10 takes the hits in turn.
    struct Case {
        const char* name;
        // Applied one after the other with no frame between them.
        std::vector<std::int64_t> hits;
        std::int64_t health;
        std::string label;
        bool dies;
    };
    const Case cases[] = {
        {"3", {3}, 7, "7", false},
        {"3 then 7", {3, 7}, 0, "", true},  // the second hit equals what is left
        {"10", {10}, 0, "", true},
        {"12", {12}, 0, "", true},
        {"9 then 0", {9, 0}, 1, "1", false},  // a blow of nothing still staggers
    };
    for (const Case& hit : cases) {
        SCOPED_TRACE(std::string("hits ") + hit.name);
        // The list belongs to the rig and would otherwise carry the kills of earlier cases into
        // this count.
        rig.kills.clear();
        Enemy* enemy = rig.Spawn(*prefab, 10, 20.0f, 5.0f);
        rig.Run(0.1f);
        // No frame runs between these calls and the checks, so state, label, layer and animator
        // must all have changed inside TakeDamage().
        for (std::int64_t damage : hit.hits) enemy->TakeDamage({damage, {0.0f, 0.0f, 1.0f}});

        // Health stops at 0: the case of 12 against 10 must not give -2.
        EXPECT_EQ(enemy->Health(), hit.health);
        EXPECT_EQ(Label(*enemy), hit.label);
        EXPECT_EQ(IsIn<HitEnemyState>(*enemy), !hit.dies);
        EXPECT_EQ(IsIn<DeadEnemyState>(*enemy), hit.dies);
        EXPECT_EQ(rig.kills.size(), hit.dies ? 1u : 0u);
        EXPECT_EQ(enemy->Animator().Enabled(), !hit.dies);
        const int layer = Layer(hit.dies ? LayerEnum::InactiveEnemy : LayerEnum::ActiveEnemy);
        EXPECT_EQ(enemy->GetGameObject().Layer(), layer);
        EXPECT_EQ(enemy->_healthLabel->GetGameObject().Layer(), layer) << "the whole enemy changes layer";
    }
}

TEST_F(EnemyTest, TheLabelShowsTheHealthInPlainDigitsAndNothingBelowOne) {
    // Put on the template so that text carried over to a new enemy would show up in the first
    // check below.
    prefab->_healthLabel->SetText("template text");
    struct Case {
        std::int64_t health;
        const char* label;
    };
    for (const Case& start : {Case{0, ""}, Case{1, "1"}, Case{1234567, "1234567"}}) {
        // Taken from the pool directly, because the label has to be seen before Init() sets the
        // health.
        Enemy* enemy = rig.enemies->GetIdleObject(*prefab);
        EXPECT_EQ(Label(*enemy), "") << "a new enemy's label starts empty";
        enemy->Init({start.health, rig.lane, 20.0f, 5.0f});
        EXPECT_EQ(Label(*enemy), start.label) << "health " << start.health;
    }
}

TEST_F(EnemyTest, InitPlacesTheEnemyOnItsCannonsAxisFacingTheSameWay) {
    Engine::Transform* cannon = &rig.world.CreateObject("Cannon")->GetTransform();
    cannon->SetPosition({3.0f, 0.0f, -2.0f});
    cannon->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});  // aims along +X
    Enemy* enemy = rig.Spawn(*prefab, 10, 40.0f, 5.0f, cannon);

    EXPECT_FALSE(enemy->IsIdle());
    // The cannon at x = 3 aims along +X, so a distance of 40 puts the enemy at x = 43 on the same
    // z.
    EXPECT_NEAR(glm::distance(enemy->GetTransform().Position(), glm::vec3(43.0f, 0.0f, -2.0f)), 0.0f, 1e-4f);
    // Equal unit quaternions have a dot product of 1; a quarter turn between them would give about
    // 0.71.
    EXPECT_NEAR(glm::dot(enemy->GetTransform().Rotation(), cannon->Rotation()), 1.0f, 1e-5f);
    EXPECT_EQ(enemy->GetGameObject().Layer(), Layer(LayerEnum::ActiveEnemy));
    EXPECT_TRUE(IsIn<SpawnEnemyState>(*enemy));
}

TEST_F(EnemyTest, AfterItsEntranceItWalksToItsCannonInDistanceOverSpeed) {
    Engine::Transform* cannon = &rig.world.CreateObject("Cannon")->GetTransform();
    cannon->SetPosition({3.0f, 0.0f, -2.0f});
    cannon->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    Enemy* enemy = rig.Spawn(*prefab, 10, 40.0f, 5.0f, cannon);
    const double spawnedAt = rig.world.GetClock().TimeSinceStart();

    ASSERT_TRUE(rig.RunUntil([&] { return IsIn<MoveEnemyState>(*enemy); }, 2.0f));
    // The clip, the frame its trigger is taken in and the frame the enemy sees it end.
    EXPECT_NEAR(rig.world.GetClock().TimeSinceStart() - spawnedAt, 0.6 + 2 * Step, 1.5 * Step);
    // The enemy must not have moved during its entrance.
    EXPECT_NEAR(DistanceToCannon(*enemy), 40.0f, 0.01f);

    // 4 s at 5 units a second is 20 of the 40 units. The tolerance of 0.15 is one and a half steps
    // of walking, 0.1 each.
    rig.Run(4.0f);
    EXPECT_NEAR(DistanceToCannon(*enemy), 20.0f, 0.15f);
    EXPECT_FLOAT_EQ(enemy->Animator().GetFloat("Move"), 5.0f);
    // After 7.9 s the enemy has walked 39.5 units, which leaves 0.5.
    rig.Run(3.9f);
    EXPECT_NEAR(DistanceToCannon(*enemy), 0.5f, 0.15f);
    rig.Run(0.1f);
    EXPECT_NEAR(DistanceToCannon(*enemy), 0.0f, 0.15f) << "about 8 s after the entrance";
    const glm::vec3 at = enemy->GetTransform().Position();
    EXPECT_NEAR(at.z, -2.0f, 0.01f) << "it keeps to the cannon's axis";
    EXPECT_NEAR(at.y, 0.0f, 0.05f);
}

TEST_F(EnemyTest, AShotStaggersItInPlaceForTheHitAnimationThenItWalksOn) {
    Enemy* enemy = rig.Spawn(*prefab, 10, 20.0f, 5.0f);
    WalkIn(*enemy);
    rig.Fire(*rig.MakeBullet(3, rig.MakeEffect("Impact")), {0.0f, 0.6f, 0.0f});
    ASSERT_TRUE(rig.RunUntil([&] { return enemy->Health() == 7; }, 0.5f));

    // The hit came in a physics step of the last frame; the animator took the trigger at its end.
    EXPECT_TRUE(IsIn<HitEnemyState>(*enemy)) << "the stagger must not be skipped";
    EXPECT_TRUE(enemy->Animator().IsInState("Hit"));
    const float hitDistance = DistanceToCannon(*enemy);
    int staggerFrames = 0;
    // The cap of 100 frames turns a stagger that never ends into a failure instead of an endless
    // loop.
    while (IsIn<HitEnemyState>(*enemy) && staggerFrames < 100) {
        EXPECT_NEAR(DistanceToCannon(*enemy), hitDistance, 0.01f) << "frame " << staggerFrames << " of the stagger";
        rig.world.RunFrame(Step);
        ++staggerFrames;
    }
    // 0.25 s are 12.5 steps, so 10 to 15 frames are accepted.
    EXPECT_NEAR(staggerFrames * Step, 0.25f, 2.5f * Step) << "as long as the hit clip";
    EXPECT_TRUE(IsIn<MoveEnemyState>(*enemy));

    // Measured again on the frame the walk resumes, so the length of the stagger does not enter
    // the next check.
    const float resumed = DistanceToCannon(*enemy);
    rig.Run(1.0f);
    EXPECT_NEAR(DistanceToCannon(*enemy), resumed - 5.0f, 0.15f) << "walking towards the cannon at its speed again";
}

TEST_F(EnemyTest, AHitDuringTheStaggerStartsItAgain) {
    Enemy* enemy = rig.Spawn(*prefab, 10, 20.0f, 5.0f);
    WalkIn(*enemy);
    enemy->TakeDamage({2, {0.0f, 0.0f, 1.0f}});
    // Leaves about 0.05 s of the 0.25 s stagger when the second hit comes.
    rig.Run(0.2f);
    ASSERT_TRUE(IsIn<HitEnemyState>(*enemy));
    enemy->TakeDamage({2, {0.0f, 0.0f, 1.0f}});
    EXPECT_EQ(enemy->Health(), 6);

    rig.Run(0.2f);
    EXPECT_TRUE(IsIn<HitEnemyState>(*enemy)) << "0.4 s after the first hit, 0.2 s after the second";
    // Now 0.3 s after the second hit, so the restarted stagger is over too.
    rig.Run(0.1f);
    EXPECT_TRUE(IsIn<MoveEnemyState>(*enemy));
}

TEST_F(EnemyTest, TheKillEventCarriesTheStartingDataAndIsSentBeforeTakeDamageReturns) {
    Enemy* enemy = rig.Spawn(*prefab, 25, 20.0f, 5.0f);
    rig.Run(0.1f);
    // Leaves 20 of 25, so the starting health and the remaining health differ when the kill event
    // is sent.
    enemy->TakeDamage({5, {0.0f, 0.0f, 1.0f}});

    bool returned = false;
    std::vector<std::int64_t> healthAtEvent;
    std::vector<bool> returnedAtEvent;
    Engine::Subscription watch = rig.events.EnemyKillEventStream().Subscribe([&](Game::Object::EnemyData) {
        healthAtEvent.push_back(enemy->Health());
        returnedAtEvent.push_back(returned);
    });
    enemy->TakeDamage({20, {0.0f, 0.0f, 1.0f}});
    // Set after the call, so an event sent later than TakeDamage() would record true.
    returned = true;

    ASSERT_EQ(rig.kills.size(), 1u);
    const Game::Object::EnemyData& sent = rig.kills.front();
    EXPECT_EQ(sent.health, 25) << "the starting health, not what was left";
    EXPECT_EQ(sent.target, rig.lane);
    EXPECT_EQ(sent.initialDistance, 20.0f);
    EXPECT_EQ(sent.speed, 5.0f);
    ASSERT_EQ(returnedAtEvent.size(), 1u);
    EXPECT_FALSE(returnedAtEvent.front());
    EXPECT_EQ(healthAtEvent.front(), 0);
}

TEST_F(EnemyTest, ALethalShotKnocksItAwayAlongTheBlowAndItLeavesThreeSecondsLater) {
    // With a speed of 0 the enemy does not walk, so later movement comes from the blow.
    Enemy* enemy = rig.Spawn(*prefab, 10, 20.0f, 0.0f);
    WalkIn(*enemy);
    const glm::vec3 start = enemy->GetTransform().Position();
    const glm::quat upright = enemy->GetTransform().Rotation();
    rig.Fire(*rig.MakeBullet(10, rig.MakeEffect("Impact")), {0.0f, 0.6f, 0.0f});
    ASSERT_TRUE(rig.RunUntil([&] { return !rig.kills.empty(); }, 0.5f));
    const double killedAt = rig.world.GetClock().TimeSinceStart();

    // The impulse goes in at the end of the kill frame and acts in the next physics step:
    // 1000 along the blow on a 60 kg body.
    rig.world.RunFrame(Step);
    // 1000 / 60 is about 16.7 units a second; the tolerance leaves room for what contact and
    // friction take in that step.
    EXPECT_NEAR(enemy->Body().Velocity().z, 1000.0f / 60.0f, 2.0f) << "the blow alone, no shove from the shot";
    EXPECT_NEAR(enemy->Body().Velocity().x, 0.0f, 0.5f);

    rig.Run(0.5f);
    const glm::vec3 knocked = enemy->GetTransform().Position();
    EXPECT_GT(knocked.z - start.z, 3.0f) << "away from the cannon, along the blow";
    EXPECT_NEAR(knocked.x, start.x, 0.5f);
    // The angle of the turn from the upright pose to the present one, whatever the axis it tumbled
    // around.
    const float tilt = glm::degrees(glm::angle(enemy->GetTransform().Rotation() * glm::inverse(upright)));
    EXPECT_GT(tilt, 20.0f) << "pushed low and from behind, it tumbles";

    // The limit of 4 s only ends the wait; the line below checks the 3 s, counted from the kill
    // and not from the knock.
    ASSERT_TRUE(rig.RunUntil([&] { return !enemy->GetGameObject().ActiveSelf(); }, 4.0f));
    EXPECT_NEAR(rig.world.GetClock().TimeSinceStart() - killedAt, 3.0, 2.5 * Step);
    EXPECT_EQ(rig.kills.size(), 1u);
    // Inactive but not idle: the pool must not take a dead enemy for a free one.
    EXPECT_FALSE(enemy->IsIdle()) << "an enemy is never handed out again";
}

}  // namespace
