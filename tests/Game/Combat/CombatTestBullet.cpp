/*
 * Checks a bullet's flight, the cannon that fires it and the effect of its hits, by advancing a
 * simulated world and comparing positions, pool contents and idle states with worked-out numbers.
 * Each fixture builds a CombatRig, makes its effect and bullet templates from it and runs one
 * frame before the test body starts. A test then takes a bullet from the pool, directly, through
 * the rig or through the cannon, lets time pass and looks at the bullet and at the impact effect
 * that marks where the flight ended. The lists of prepared objects show how many instances the
 * pools had to create.
 */
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorPresets.h"
#include "Engine/Physics/BoxCollider.h"
#include "Game/Combat/Cannon.h"
#include "tests/Game/Combat/CombatTestRig.h"

namespace {

using CombatTesting::CombatRig;
using CombatTesting::Step;
using Game::EffectParticle;
using Game::Object::Bullet;
using Game::Object::Enemy;

// Its z is 0, so a bullet's world z is also the distance it has flown; the slower-bullet test
// relies on that.
constexpr glm::vec3 Muzzle{1.0f, 0.6f, 0.0f};

// A shot along +Z from Muzzle, with nothing in its way.
class BulletFlightTest : public ::testing::Test {
protected:
    // The member initialisers below have run by now, so the templates exist before the first
    // frame.
    BulletFlightTest() { rig.world.RunFrame(Step); }

    // Declared first because the initialisers of the next two members call it, and impact comes
    // before prefab for the same reason.
    CombatRig rig;
    EffectParticle* impact = rig.MakeEffect("Impact");
    Bullet* prefab = rig.MakeBullet(3, impact);
};

TEST_F(BulletFlightTest, FliesFiftyUnitsInHalfASecondOnATwoUnitArcAndLandsAtMuzzleHeight) {
    Bullet* bullet = rig.bullets->GetIdleObject(*prefab);
    bullet->GetTransform().SetPosition(Muzzle);
    // The handle is kept to check at the end that the routine finishes together with the bullet
    // turning idle.
    const Engine::RoutineHandle flight = bullet->Shoot({{0.0f, 0.0f, 1.0f}, 50.0f, nullptr});

    std::vector<glm::vec3> positions;  // after each physics step
    for (int step = 1; step <= 25; ++step) {
        rig.world.RunFrame(Step);
        positions.push_back(bullet->GetTransform().Position());
        // Step 25 is not checked for idleness: the flight may end in that step or in the next one.
        if (step == 24) {
            EXPECT_FALSE(bullet->IsIdle()) << "still in flight at 0.48 s";
        }
    }
    // Two units a step; the bump rises on a QuadOut curve to 2 at mid-flight and falls on a
    // QuadIn curve back to 0 (1.4592 a quarter of the way in and out, not a sine's 1.37).
    struct Sample {
        int step;
        float distance;
        float height;
    };
    // Step 1 is 0.04 of the flight, so 0.08 of the way up: 2 * (1 - 0.92 * 0.92) = 0.3072. Step 6
    // is 0.48 of the way up: 2 * (1 - 0.52 * 0.52) = 1.4592. Steps 13 and 19 mirror 12 and 6
    // around the top.
    for (const Sample& sample : {Sample{1, 2.0f, 0.3072f}, Sample{6, 12.0f, 1.4592f}, Sample{12, 24.0f, 1.9968f},
                                 Sample{13, 26.0f, 1.9968f}, Sample{19, 38.0f, 1.4592f}, Sample{25, 50.0f, 0.0f}}) {
        // Steps count from 1 and the vector from 0.
        const glm::vec3& at = positions[static_cast<std::size_t>(sample.step - 1)];
        EXPECT_NEAR(at.x, Muzzle.x, 1e-4f) << "step " << sample.step;
        EXPECT_NEAR(at.z - Muzzle.z, sample.distance, 1e-3f) << "step " << sample.step;
        EXPECT_NEAR(at.y - Muzzle.y, sample.height, 1e-3f) << "step " << sample.step;
    }
    // The top falls between steps 12 and 13, so no sample reaches 2 exactly; this bounds the steps
    // not listed above as well.
    for (const glm::vec3& at : positions) EXPECT_LE(at.y - Muzzle.y, 2.0f + 1e-4f);

    rig.world.RunFrame(Step);  // 0.52 s: the flight has ended, at the last step or this one
    EXPECT_TRUE(flight.IsDone());
    EXPECT_TRUE(bullet->IsIdle());
    EXPECT_FALSE(bullet->GetGameObject().ActiveSelf());
    // A fatal check, because front() on an empty list would be undefined.
    ASSERT_EQ(rig.effects->PreparedObjects(*impact).size(), 1u);
    const EffectParticle* landing = rig.effects->PreparedObjects(*impact).front();
    EXPECT_TRUE(landing->GetGameObject().ActiveInHierarchy());
    const glm::vec3 end = landing->GetTransform().Position();
    EXPECT_NEAR(glm::distance(end, Muzzle + glm::vec3(0.0f, 0.0f, 50.0f)), 0.0f, 1e-3f)
        << "the end effect plays 50 units out at the muzzle's height";
}

TEST_F(BulletFlightTest, HalfwayThroughItsFlightItIsTwentyFiveUnitsOutAndTwoUnitsUp) {
    // Finer steps, so that t = 0.5 falls on one of them.
    rig.world.GetClock().SetFixedDeltaTime(0.01f);
    Bullet* bullet = rig.Fire(*prefab, Muzzle);
    // 25 frames of 0.01 s are 0.25 s, half of the 0.5 s flight. The usual step passes that moment
    // between 0.24 s and 0.26 s.
    rig.world.RunFrames(25, 0.01f);

    const glm::vec3 at = bullet->GetTransform().Position();
    EXPECT_NEAR(at.z - Muzzle.z, 25.0f, 1e-3f);
    EXPECT_NEAR(at.y - Muzzle.y, 2.0f, 1e-4f);
}

TEST_F(BulletFlightTest, ASlowerBulletTakesLongerOverTheSameRange) {
    // The last argument is the speed. Without it a bullet covers its 50 units in 0.5 s, so this
    // one is half as fast.
    Bullet* slow = rig.MakeBullet(3, impact, 50.0f);
    Bullet* bullet = rig.Fire(*slow, Muzzle);
    // 0.98 s at 50 units a second is 49 units, one step short of the end.
    rig.Run(0.98f);
    EXPECT_FALSE(bullet->IsIdle()) << "50 units at 50 units a second take a second";
    EXPECT_NEAR(bullet->GetTransform().Position().z, 49.0f, 1e-3f);
    // This brings the total to 1.04 s, two steps more than the flight needs.
    rig.Run(0.06f);
    EXPECT_TRUE(bullet->IsIdle());
}

// ---- Cannon ----

class CannonTest : public ::testing::Test {
protected:
    CannonTest() {
        // Turned a quarter to the right: its muzzle aims along +X.
        Engine::GameObject* object = rig.world.CreateObject("Cannon");
        object->GetTransform().SetPosition({-2.5f, 0.0f, 0.0f});
        object->GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        Engine::GameObject* muzzle = rig.world.CreateObject("Muzzle", object);
        // The offset is in the turned cannon's space: 1.2 forward becomes 1.2 along +X, which puts
        // the muzzle at (-1.3, 0.6, 0) in the world.
        muzzle->GetTransform().SetLocalPosition({0.0f, 0.6f, 1.2f});
        animator = object->AddComponent<Engine::Animator>(Engine::AnimatorPresets::Cannon());
        cannon = object->AddComponent<Game::Object::Cannon>();
        // The references are filled in by hand before the first frame runs. flash and prefab are
        // valid here because their initialisers ran before this body.
        cannon->_animator = animator;
        cannon->_launchTransform = &muzzle->GetTransform();
        cannon->_shootEffectParticle = flash;
        cannon->_bulletFactory = rig.bullets;
        cannon->_bulletPrefab = prefab;
        rig.world.RunFrame(Step);
    }

    // Reads the world position from the hierarchy, so the expected values follow the cannon's
    // place and turn.
    glm::vec3 MuzzlePosition() const { return cannon->_launchTransform->Position(); }

    CombatRig rig;
    EffectParticle* flash = rig.MakeEffect("MuzzleFlash", 0.3f);
    EffectParticle* impact = rig.MakeEffect("Impact");
    Bullet* prefab = rig.MakeBullet(3, impact);
    // Null until the constructor body has built the cannon object.
    Engine::Animator* animator = nullptr;
    Game::Object::Cannon* cannon = nullptr;
};

TEST_F(CannonTest, ShootingAgainBeforeTheFirstShotLandsTakesASecondBullet) {
    cannon->Shoot();
    rig.world.RunFrame(Step);
    EXPECT_TRUE(animator->IsInState("Shoot"));
    // Together with the frame above, 0.12 s lie between the shots, well inside the 0.5 s flight,
    // so the first bullet cannot be reused yet.
    rig.Run(0.1f);
    cannon->Shoot();

    const std::vector<Bullet*>& fired = rig.bullets->PreparedObjects(*prefab);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_NE(fired[0], fired[1]);
    for (Bullet* bullet : fired) {
        EXPECT_FALSE(bullet->IsIdle());
        EXPECT_TRUE(bullet->GetGameObject().ActiveSelf());
    }
    EXPECT_EQ(rig.effects->PreparedObjects(*flash).size(), 2u) << "the first muzzle flash is still playing";

    // Longer than the flight, so both bullets are idle again before the third shot.
    rig.Run(1.0f);
    cannon->Shoot();
    EXPECT_EQ(rig.bullets->PreparedObjects(*prefab).size(), 2u) << "both had landed: the first is reused";
    // With two idle bullets to choose from, the pool hands out the earlier one in its list and
    // leaves the other idle.
    EXPECT_FALSE(fired[0]->IsIdle());
    EXPECT_TRUE(fired[1]->IsIdle());
}

TEST_F(CannonTest, FiresFromTheMuzzleAlongItsAimAndFlashesThere) {
    // Taken before the shot as the reference point for the flash, the flight and the landing.
    const glm::vec3 muzzle = MuzzlePosition();
    cannon->Shoot();
    Bullet* bullet = rig.bullets->PreparedObjects(*prefab).front();
    ASSERT_EQ(rig.effects->PreparedObjects(*flash).size(), 1u);
    EXPECT_NEAR(glm::distance(rig.effects->PreparedObjects(*flash).front()->GetTransform().Position(), muzzle), 0.0f,
                1e-4f);

    // 0.24 s at 100 units a second is 24 units, here along +X; z must stay put, as the aim has no
    // sideways part.
    rig.Run(0.24f);
    const glm::vec3 inFlight = bullet->GetTransform().Position();
    EXPECT_NEAR(inFlight.x - muzzle.x, 24.0f, 1e-3f);
    EXPECT_NEAR(inFlight.z, muzzle.z, 1e-4f);

    // 0.54 s in total, past the end of the 0.5 s flight.
    rig.Run(0.3f);
    ASSERT_TRUE(bullet->IsIdle());
    ASSERT_EQ(rig.effects->PreparedObjects(*impact).size(), 1u);
    const glm::vec3 end = rig.effects->PreparedObjects(*impact).front()->GetTransform().Position();
    EXPECT_NEAR(glm::distance(end, muzzle + glm::vec3(50.0f, 0.0f, 0.0f)), 0.0f, 1e-3f);
}

// ---- Hits, through the physics world ----

class BulletHitTest : public ::testing::Test {
protected:
    BulletHitTest() { rig.world.RunFrame(Step); }

    CombatRig rig;
    EffectParticle* impact = rig.MakeEffect("Impact");
    Enemy* enemyPrefab = rig.MakeEnemy();
    Bullet* prefab = rig.MakeBullet(3, impact);
};

TEST_F(BulletHitTest, AHitDealsThePowerOnceAndEndsTheFlightWhereItHit) {
    Enemy* enemy = rig.Spawn(*enemyPrefab, 10, 20.0f, 0.0f);
    Bullet* bullet = rig.Fire(*prefab, {0.0f, 0.6f, 0.0f});
    // The limit is the time of a full flight; a shot that misses fails here instead of running on.
    ASSERT_TRUE(rig.RunUntil([&] { return enemy->Health() != 10; }, 0.5f));
    EXPECT_EQ(enemy->Health(), 7);
    const glm::vec3 hitAt = bullet->GetTransform().Position();
    // The colliders touch before the centres meet, so the bullet stops short of the enemy's own
    // position.
    EXPECT_LT(hitAt.z, 20.0f);

    // One more frame lets the flight wind up after the hit; the exact comparison below shows that
    // it does not move the bullet in doing so.
    rig.world.RunFrame(Step);
    EXPECT_TRUE(bullet->IsIdle());
    EXPECT_FALSE(bullet->GetGameObject().ActiveSelf());
    EXPECT_EQ(bullet->GetTransform().Position(), hitAt) << "not moved again after the hit";
    ASSERT_EQ(rig.effects->PreparedObjects(*impact).size(), 1u);
    EXPECT_EQ(rig.effects->PreparedObjects(*impact).front()->GetTransform().Position(), hitAt);

    // Far longer than the rest of the flight would have taken, so a second hit by the same shot
    // would show in the health.
    rig.Run(1.0f);
    EXPECT_EQ(enemy->Health(), 7) << "one hit per shot";
    EXPECT_TRUE(rig.kills.empty());
}

TEST_F(BulletHitTest, OneShotThroughTwoOverlappingEnemiesHurtsBothAndStops) {
    // Both stand on the same spot, so the shot reaches them together and must not stop at the
    // first one it damages.
    Enemy* first = rig.Spawn(*enemyPrefab, 10, 20.0f, 0.0f);
    Enemy* second = rig.Spawn(*enemyPrefab, 10, 20.0f, 0.0f);
    Bullet* bullet = rig.Fire(*prefab, {0.0f, 0.6f, 0.0f});
    rig.Run(0.5f);

    EXPECT_EQ(first->Health(), 7);
    EXPECT_EQ(second->Health(), 7);
    EXPECT_TRUE(bullet->IsIdle());
    // An unhindered shot ends at z = 50; an impact before 20 shows that this one stopped at the
    // enemies.
    EXPECT_LT(rig.effects->PreparedObjects(*impact).front()->GetTransform().Position().z, 20.0f);
}

TEST_F(BulletHitTest, TwoLethalShotsArrivingTogetherKillOnce) {
    // The power equals the enemy's health, so either shot alone would kill.
    Bullet* lethal = rig.MakeBullet(10, impact);
    rig.Spawn(*enemyPrefab, 10, 20.0f, 0.0f);
    Bullet* left = rig.Fire(*lethal, {-0.2f, 0.6f, 0.0f});
    Bullet* right = rig.Fire(*lethal, {0.2f, 0.6f, 0.0f});
    // Longer than a full flight, so both bullets are idle whether they hit the enemy or flew on
    // past it.
    rig.Run(0.6f);

    EXPECT_EQ(rig.kills.size(), 1u);
    EXPECT_TRUE(left->IsIdle());
    EXPECT_TRUE(right->IsIdle());
}

// ---- Shots that fly on ----

TEST_F(BulletFlightTest, AThingThatCannotTakeDamageDoesNotStopTheShot) {
    Engine::GameObject* crate = rig.world.CreateObject("Crate");
    crate->SetLayer(CombatTesting::Layer(Game::Util::LayerEnum::Water));  // a layer bullets meet
    crate->GetTransform().SetPosition({Muzzle.x, 1.0f, 20.0f});
    crate->AddComponent<Engine::BoxCollider>()->SetSize({2.0f, 2.0f, 2.0f});
    Bullet* bullet = rig.Fire(*prefab, Muzzle);
    // The 0.5 s of the flight plus one step for it to wind up.
    rig.Run(0.52f);

    EXPECT_TRUE(bullet->IsIdle());
    // The full range of 50 means the crate did not end the flight early.
    EXPECT_NEAR(rig.effects->PreparedObjects(*impact).front()->GetTransform().Position().z, 50.0f, 1e-3f);
}

TEST_F(BulletFlightTest, AFallenEnemyIsFlownThrough) {
    Enemy* enemy = rig.Spawn(*rig.MakeEnemy(), 10, 20.0f, 0.0f);
    rig.Run(0.1f);
    enemy->TakeDamage({10, glm::vec3(0.0f)});  // dies where it stands: a blow without force
    // Makes sure the enemy is dead before the shot, so the second count below can only change
    // through the bullet.
    ASSERT_EQ(rig.kills.size(), 1u);

    Bullet* bullet = rig.Fire(*prefab, {0.0f, 0.6f, 0.0f});
    rig.Run(0.52f);
    EXPECT_EQ(rig.kills.size(), 1u) << "the dead are not hit again";
    EXPECT_TRUE(bullet->IsIdle());
    EXPECT_NEAR(rig.effects->PreparedObjects(*impact).front()->GetTransform().Position().z, 50.0f, 1e-3f);
}

}  // namespace
