/*
 * Checks how layers decide which objects touch. The first test reads the layer table directly; the
 * others set a pair of layers apart and watch through ContactLog and positions what happens to a
 * moving ball, a resting pair and an enemy that changes layer inside its own callback. The table
 * belongs to each world's PhysicsWorld, so a test sets up its own pairs before it steps the scene.
 */
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "tests/Engine/Physics/PhysicsScene.h"
#include "tests/Support/LogCapture.h"

using namespace Engine;
using namespace PhysicsScene;

namespace {

constexpr int ActiveEnemy = 7;
constexpr int InactiveEnemy = 8;
constexpr int Bullet = 9;

TEST(LayerTest, LayersCollideUntilSetApartAndTheSettingWorksBothWays) {
    World world;
    PhysicsWorld& physics = Engine::PhysicsWorld::Of(world);
    physics.SetLayerCollision(Bullet, InactiveEnemy, false);
    physics.SetLayerCollision(3, 3, false);
    physics.SetLayerCollision(4, 5, false);
    // Undoes the call above, so the pair is expected to collide again, asked as 5/4.
    physics.SetLayerCollision(4, 5, true);

    struct Query {
        int a, b;
        bool collide;
    };
    // Covers both orders of a pair, a layer against itself, untouched layers that collide by
    // default, and the ends of the range: 0 and 31 are valid, while -1 and 32 collide with
    // nothing.
    for (const Query& query : std::vector<Query>{{Bullet, InactiveEnemy, false},
                                                 {InactiveEnemy, Bullet, false},
                                                 {Bullet, ActiveEnemy, true},
                                                 {InactiveEnemy, InactiveEnemy, true},
                                                 {Bullet, Bullet, true},
                                                 {3, 3, false},
                                                 {3, 4, true},
                                                 {5, 4, true},
                                                 {0, 31, true},
                                                 {-1, 0, false},
                                                 {0, 32, false}}) {
        EXPECT_EQ(physics.LayersCollide(query.a, query.b), query.collide) << query.a << "/" << query.b;
    }

    Testing::LogCapture log;
    // A layer out of range is reported as one error and changes nothing; 31 against 0 is checked
    // in case the bad index spilled over onto a valid pair.
    physics.SetLayerCollision(32, 0, false);
    EXPECT_EQ(log.Count(LogType::Error, {"32"}), 1);
    EXPECT_TRUE(physics.LayersCollide(31, 0));
}

struct PassCase {
    const char* name;
    int targetLayer;
    bool targetIsTrigger;
    bool touches;
};

class LayerPassTest : public ::testing::TestWithParam<PassCase> {};

TEST_P(LayerPassTest, ABulletTouchesOnlyWhatItsLayerCollidesWith) {
    World world;
    Engine::PhysicsWorld::Of(world).SetLayerCollision(Bullet, InactiveEnemy, false);

    GameObject* target = world.CreateObject("Target");
    target->SetLayer(GetParam().targetLayer);
    // The box spans x = 1.5 to 2.5. At 0.1 per step the shot reaches it after 30 steps with its
    // centre at 1.0, and unhindered is at 4.0 after 60, well beyond it.
    target->GetTransform().SetPosition({2.0f, 0.0f, 0.0f});
    target->AddComponent<BoxCollider>()->SetTrigger(GetParam().targetIsTrigger);
    auto* targetLog = target->AddComponent<ContactLog>();

    GameObject* shot = Ball(world, {-2.0f, 0.0f, 0.0f}, "Shot");
    shot->SetLayer(Bullet);
    Body(shot).SetUseGravity(false);
    Body(shot).SetVelocity({5.0f, 0.0f, 0.0f});
    auto* shotLog = shot->AddComponent<ContactLog>();

    world.RunFrames(60, Step);

    const std::size_t expected = GetParam().touches ? 1u : 0u;
    // The list takes collisions and triggers alike, so one count serves both kinds of target.
    EXPECT_EQ(targetLog->others.size(), expected);
    EXPECT_EQ(shotLog->others.size(), expected);
    // A trigger on a colliding layer is told about the shot but must not slow it, so it shares the
    // free-flight checks with the ignored layers.
    const bool stopped = GetParam().touches && !GetParam().targetIsTrigger;
    if (stopped) {
        EXPECT_LT(Position(shot).x, 1.5f);
    } else {
        EXPECT_EQ(Body(shot).Velocity(), glm::vec3(5.0f, 0.0f, 0.0f)) << "no push from a pair that does not touch";
        EXPECT_NEAR(Position(shot).x, -2.0f + 60 * 5.0f * Step, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Layers, LayerPassTest,
                         ::testing::Values(PassCase{"SolidOnIgnoredLayer", InactiveEnemy, false, false},
                                           PassCase{"TriggerOnIgnoredLayer", InactiveEnemy, true, false},
                                           PassCase{"SolidOnCollidingLayer", ActiveEnemy, false, true},
                                           PassCase{"TriggerOnCollidingLayer", ActiveEnemy, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SwitchCase {
    const char* name;
    bool switchTheBall;  // otherwise the ground
};

class LayerSwitchTest : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(LayerSwitchTest, APairThatWasTouchingStopsWhenOneSideMovesToAnIgnoredLayer) {
    World world;
    Engine::PhysicsWorld::Of(world).SetLayerCollision(Bullet, InactiveEnemy, false);
    GameObject* ground = Ground(world);
    // Both sides start on the same layer, which collides with itself by default, so the ball can
    // come to rest before the switch.
    ground->SetLayer(Bullet);
    auto* groundLog = ground->AddComponent<ContactLog>();
    GameObject* ball = Ball(world, {0.0f, 1.0f, 0.0f});
    ball->SetLayer(Bullet);

    world.RunFrames(50, Step);
    ASSERT_NEAR(Position(ball).y, 0.5f, 0.01f);
    ASSERT_EQ(groundLog->collisions.size(), 1u);

    (GetParam().switchTheBall ? ball : ground)->SetLayer(InactiveEnemy);
    // Neither object is moved by the test here: the change of layer alone has to end a contact
    // that already exists, whichever side it is made on.
    world.RunFrames(30, Step);
    EXPECT_LT(Position(ball).y, -1.0f) << "the ground no longer holds the ball";
    EXPECT_EQ(groundLog->collisions.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Sides, LayerSwitchTest,
                         ::testing::Values(SwitchCase{"Ball", true}, SwitchCase{"Ground", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Goes to the ignored layer at its first contact, as a dying enemy does.
class DiesOnContact : public Component {
protected:
    // Both callbacks switch the layer, as either the post or the zone may be told first.
    void OnCollisionEnter(const Collision&) override { GetGameObject().SetLayer(InactiveEnemy); }
    void OnTriggerEnter(GameObject&) override { GetGameObject().SetLayer(InactiveEnemy); }
};

// An enemy that a bullet kills in the same step as it reaches the damage zone counts once.
TEST(LayerTest, AContactOfTheSameStepIsNotToldOnceASideMovedToAnIgnoredLayer) {
    World world;
    // The zone and the post keep their default layer and the enemy starts on layer 7, so it
    // touches both until it moves to layer 8.
    Engine::PhysicsWorld::Of(world).SetLayerCollision(0, InactiveEnemy, false);
    GameObject* zone = world.CreateObject("Zone");
    auto* zoneBox = zone->AddComponent<BoxCollider>();
    zoneBox->SetSize(glm::vec3(3.0f));
    zoneBox->SetTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    GameObject* post = world.CreateObject("Post");
    post->AddComponent<BoxCollider>()->SetSize(glm::vec3(0.5f));
    auto* postLog = post->AddComponent<ContactLog>();

    GameObject* enemy = Ball(world, {-10.0f, 0.0f, 0.0f}, "Enemy");
    enemy->SetLayer(ActiveEnemy);
    // Kinematic, so the post cannot push the enemy out and it stays inside both shapes for all the
    // frames that follow.
    Body(enemy).SetKinematic(true);
    enemy->AddComponent<DiesOnContact>();
    auto* enemyLog = enemy->AddComponent<ContactLog>();
    world.RunFrame(Step);

    enemy->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});  // into the zone and the post at once
    world.RunFrames(5, Step);

    EXPECT_EQ(enemy->Layer(), InactiveEnemy);
    // The first contact is still told to both sides although the enemy changes layer during it;
    // the second, found in the same step, is dropped. Which of zone and post comes first is left
    // open, so their counts are added.
    EXPECT_EQ(enemyLog->others.size(), 1u);
    EXPECT_EQ(zoneLog->others.size() + postLog->others.size(), 1u);
}

}  // namespace
