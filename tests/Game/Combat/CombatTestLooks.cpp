// How enemies and cannons look in play: the poses their animators' clips drive, the hit flash,
// the kill burst and the barrel's recoil. Each look must come back to rest, so nothing stays
// white, squashed or pushed back after its clip.

#include <string>

#include <gtest/gtest.h>

#include "Engine/Camera/MeshRenderer.h"
#include "Game/Combat/CannonLook.h"
#include "Game/Combat/EnemyLook.h"
#include "Game/Combat/EnemyStates.h"
#include "tests/Game/Combat/CombatTestRig.h"

namespace {

using CombatTesting::CombatRig;
using Game::Object::CannonLook;
using Game::Object::Enemy;
using Game::Object::EnemyLook;

constexpr glm::vec3 Forward{0.0f, 0.0f, 1.0f};

class EnemyLookTest : public ::testing::Test {
protected:
    // One template per test; every enemy the tests look at is a clone of it, taken from the rig's
    // pool.
    EnemyLookTest() { prefab = rig.MakeEnemy(); }

    // Call this before Height or AnyPartOverridden: both read through look, which is null until a
    // clone has been spawned. It points at the look of the latest clone, not of the template.
    Enemy* Spawn(std::int64_t health) {
        Enemy* enemy = rig.Spawn(*prefab, health, 20.0f, 5.0f);
        look = enemy->GetGameObject().GetComponent<EnemyLook>();
        return enemy;
    }
    bool Walking(const Enemy& enemy) {
        return dynamic_cast<Game::Object::MoveEnemyState*>(enemy.CurrentState()) != nullptr;
    }
    // One overridden part is enough for true, so a false result means that every flashing part has
    // its own colour back.
    bool AnyPartOverridden() const {
        for (const Engine::MeshRenderer* part : look->_flashRenderers) {
            if (part->ColorOverride(Engine::MeshRenderer::BaseColorProperty)) return true;
        }
        return false;
    }
    float Height() const { return look->_model->LocalScale().y; }

    CombatRig rig;
    Enemy* prefab = nullptr;
    EnemyLook* look = nullptr;
};

TEST_F(EnemyLookTest, TheEntrancePopsTheEnemyInFromNothingToItsFullSize) {
    Enemy* enemy = Spawn(10);
    rig.Run(CombatTesting::Step);
    EXPECT_LT(Height(), 0.3f) << "it starts as good as invisible";
    float tallest = 0.0f;
    // The peak lies somewhere inside the entrance, so the condition itself samples the height on
    // each check instead of measuring once at the end.
    ASSERT_TRUE(rig.RunUntil([&] {
        tallest = std::max(tallest, Height());
        return Walking(*enemy);
    }, 2.0f));
    EXPECT_GT(tallest, 1.02f) << "it overshoots as it pops in";
    rig.Run(CombatTesting::Step);
    EXPECT_FLOAT_EQ(Height(), 1.0f);
}

TEST_F(EnemyLookTest, AHitFlashesAndSquashesTheEnemyAndItWalksOnInItsOwnColourAndSize) {
    Enemy* enemy = Spawn(10);
    ASSERT_TRUE(rig.RunUntil([&] { return Walking(*enemy); }, 2.0f));
    rig.Run(CombatTesting::Step);
    ASSERT_FALSE(AnyPartOverridden());

    // 3 of 10 health leaves the enemy alive, so it can return to walking, which the wait below
    // depends on.
    enemy->TakeDamage({3, Forward});
    rig.Run(CombatTesting::Step);
    EXPECT_GT(look->Flash(), 0.5f);
    EXPECT_TRUE(AnyPartOverridden());
    EXPECT_EQ(look->_damageLabel->GetText(), "-3");
    float lowest = 1.0f;
    ASSERT_TRUE(rig.RunUntil([&] {
        lowest = std::min(lowest, Height());
        return Walking(*enemy);
    }, 1.0f));
    EXPECT_LT(lowest, 0.8f) << "squashed";

    rig.Run(CombatTesting::Step);
    EXPECT_EQ(look->Flash(), 0.0f);
    EXPECT_FALSE(AnyPartOverridden());
    EXPECT_FLOAT_EQ(Height(), 1.0f);
    // The number appeared with the hit, so a whole NumberLife counted from the end of the stagger
    // is more than enough for it to run out.
    rig.Run(EnemyLook::NumberLife);
    EXPECT_EQ(look->_damageLabel->GetText(), "") << "the damage number has risen and gone";
}

TEST_F(EnemyLookTest, AKillBurstsTheEnemyIntoParticlesOfItsKindAndShrinksItAway) {
    Enemy* enemy = Spawn(10);
    ASSERT_TRUE(rig.RunUntil([&] { return Walking(*enemy); }, 2.0f));
    // Taken before the blow, because the enemy may still move in the frame that follows: at speed
    // 5 a 0.02 s step is 0.1 units, well within the 0.5 allowed below.
    const glm::vec3 where = enemy->GetTransform().Position();

    enemy->TakeDamage({10, Forward});
    rig.Run(CombatTesting::Step);
    ASSERT_TRUE(look->HasBurst());
    const std::vector<Game::EffectParticle*>& bursts = rig.effects->PreparedObjects(*look->_killEffect);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_FALSE(bursts[0]->IsIdle());
    EXPECT_NEAR(bursts[0]->GetTransform().Position().z, where.z, 0.5f) << "where the enemy was hit";
    // A burst just made joins the frame loop at the next frame; one from the pool emits at once.
    rig.Run(CombatTesting::Step);
    EXPECT_GT(bursts[0]->_particleSystems[0]->ParticleCount(), 0);
    EXPECT_EQ(look->_damageLabel->GetText(), "-10");

    // The extra 0.05 s is a margin of about two frames, since Run rounds the time to whole steps.
    rig.Run(EnemyLook::ShrinkDelay + EnemyLook::ShrinkDuration + 0.05f);
    EXPECT_NEAR(Height(), 0.0f, 1e-4f) << "gone before it lands";
    EXPECT_FALSE(AnyPartOverridden()) << "the kill's flash has faded";
    rig.Run(1.0f);
    EXPECT_TRUE(bursts[0]->IsIdle()) << "the burst is back in its pool";
}

TEST(CannonLookTest, AShotKicksTheBarrelBackAndItIsHomeByTheEndOfTheClip) {
    CombatRig rig;
    Game::Object::Bullet* bullet = rig.MakeBullet(1, rig.MakeEffect("Impact"));
    Game::Object::Cannon* cannon =
        Game::SceneBuilders::MakeCannon(rig.world, "Cannon", 0.0f, true, rig.bullets, bullet, rig.MakeEffect("Flash"));
    auto* look = cannon->GetGameObject().GetComponent<CannonLook>();
    rig.Run(CombatTesting::Step);
    // The rest position is read before the shot, as each offset below is measured from it; a
    // positive difference means the barrel has moved towards -Z.
    const glm::vec3 rest = look->_barrel->LocalPosition();

    cannon->Shoot();
    rig.Run(CombatTesting::Step);
    EXPECT_NEAR(rest.z - look->_barrel->LocalPosition().z, CannonLook::RecoilDistance, 0.05f) << "the kick is at once";
    // Five more frames, so the barrel is read 0.12 s after the shot; the last run adds six and
    // ends at 0.24 s.
    rig.Run(0.1f);
    const float halfway = rest.z - look->_barrel->LocalPosition().z;
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, CannonLook::RecoilDistance * 0.5f) << "most of the way home by the middle of the clip";
    rig.Run(0.12f);
    // Exact equality on purpose: a small remainder left by each shot would add up to a drifting
    // barrel.
    EXPECT_EQ(look->_barrel->LocalPosition(), rest);
}

}  // namespace
