/*
 * Checks what the two sides of a contact are told, and how often, for solid hits and for triggers.
 * ContactLog components on both objects record the callbacks while bodies are moved by a
 * StepMover, by direct placement or by their own velocity. Entry is told once per side and not
 * repeated while the pair stays in touch. Gravity is off for the dynamic bodies, so their paths
 * follow from step counts alone and can be compared with worked-out positions.
 */
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "tests/Engine/Physics/PhysicsScene.h"

using namespace Engine;
using namespace PhysicsScene;

namespace {

TEST(ContactTest, AKinematicBodyMovedByCodeHitsADynamicBodyAndEachSideIsToldOnce) {
    World world;
    GameObject* shot = world.CreateObject("Shot");
    shot->GetTransform().SetPosition({-3.0f, 0.0f, 0.0f});
    shot->AddComponent<RigidBody>()->SetKinematic(true);
    shot->AddComponent<BoxCollider>();
    shot->AddComponent<StepMover>(glm::vec3(0.1f, 0.0f, 0.0f));  // 5 m/s
    auto* shotLog = shot->AddComponent<ContactLog>();

    GameObject* target = Ball(world, {0.0f, 0.0f, 0.0f}, "Target");
    Body(target).SetUseGravity(false);
    auto* targetLog = target->AddComponent<ContactLog>();

    world.RunFrames(60, Step);

    // The shot's face goes from x = -2.5 to -0.5 in 20 steps and pushes on for the other 40, so a
    // count of 1 shows that lasting contact is not told again.
    ASSERT_EQ(shotLog->collisions.size(), 1u);
    ASSERT_EQ(targetLog->collisions.size(), 1u);
    EXPECT_TRUE(shotLog->triggers.empty());
    const Collision& onShot = shotLog->collisions[0];
    const Collision& onTarget = targetLog->collisions[0];
    EXPECT_EQ(onShot.gameObject, target);
    EXPECT_EQ(onTarget.gameObject, shot);

    // They met at x = -0.5, the shot's face pushing the target along +X.
    EXPECT_NEAR(onTarget.point.x, -0.5f, 0.1f);
    EXPECT_EQ(onShot.point, onTarget.point);
    EXPECT_GT(onTarget.normal.x, 0.99f) << "from the other side towards the receiver";
    EXPECT_LT(onShot.normal.x, -0.99f);
    EXPECT_NEAR(onTarget.relativeVelocity.x, -5.0f, 0.01f) << "the resting target relative to the shot";
    EXPECT_NEAR(onShot.relativeVelocity.x, 5.0f, 0.01f);

    // The shot cannot be pushed back; the target is pushed ahead of it.
    EXPECT_NEAR(Position(shot).x, -3.0f + 60 * 0.1f, 1e-4f);
    EXPECT_GE(Body(target).Velocity().x, 5.0f - 0.01f);
    // Half a box and the ball's radius keep the centres 1.0 apart while the shot pushes; 0.9
    // leaves room for a slight overlap.
    EXPECT_GT(Position(target).x, Position(shot).x + 0.9f);
}

struct VisitorCase {
    const char* name;
    bool kinematic;
};

class TriggerTest : public ::testing::TestWithParam<VisitorCase> {};

TEST_P(TriggerTest, EnteringATriggerIsToldOnceEachSideAndAgainOnlyAfterLeaving) {
    World world;
    GameObject* zone = world.CreateObject("Zone");
    auto* box = zone->AddComponent<BoxCollider>();
    // The zone spans -1 to 1, so a visitor of radius 0.5 on the x axis touches it while its centre
    // is within 1.5 of the middle.
    box->SetSize(glm::vec3(2.0f));
    box->SetTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();

    GameObject* visitor = Ball(world, {-5.0f, 0.0f, 0.0f}, "Visitor");
    Body(visitor).SetKinematic(GetParam().kinematic);
    Body(visitor).SetUseGravity(false);
    auto* visitorLog = visitor->AddComponent<ContactLog>();
    auto moveTo = [&](float x) { visitor->GetTransform().SetPosition({x, 0.0f, 0.0f}); };

    world.RunFrames(3, Step);
    EXPECT_TRUE(zoneLog->triggers.empty());

    moveTo(0.0f);
    world.RunFrame(Step);
    ASSERT_EQ(zoneLog->triggers.size(), 1u);
    ASSERT_EQ(visitorLog->triggers.size(), 1u);
    EXPECT_EQ(zoneLog->triggers[0], visitor);
    EXPECT_EQ(visitorLog->triggers[0], zone);

    // These positions all stay within that reach, so the pair never parts and no new entry is due.
    for (float x : {0.3f, -0.3f, 0.0f, 0.2f}) {  // moving about inside
        moveTo(x);
        world.RunFrames(3, Step);
    }
    EXPECT_EQ(zoneLog->triggers.size(), 1u);

    // Frames have to run while the visitor is outside, otherwise the world would not see it leave
    // and the return would be no new entry.
    moveTo(-5.0f);
    world.RunFrames(2, Step);
    moveTo(0.0f);
    world.RunFrame(Step);
    EXPECT_EQ(zoneLog->triggers.size(), 2u);
    EXPECT_EQ(visitorLog->triggers.size(), 2u);

    EXPECT_TRUE(zoneLog->collisions.empty());
    EXPECT_TRUE(visitorLog->collisions.empty());
}

INSTANTIATE_TEST_SUITE_P(Visitors, TriggerTest,
                         ::testing::Values(VisitorCase{"Kinematic", true}, VisitorCase{"Dynamic", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ContactTest, ATriggerNeitherStopsNorTurnsABodyPassingThroughIt) {
    World world;
    GameObject* zone = world.CreateObject("Zone");
    zone->AddComponent<BoxCollider>()->SetTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();

    GameObject* ball = Ball(world, {-3.0f, 0.0f, 0.0f});
    Body(ball).SetUseGravity(false);
    Body(ball).SetVelocity({5.0f, 0.0f, 0.0f});
    world.RunFrames(60, Step);

    EXPECT_EQ(zoneLog->triggers.size(), 1u);
    // Compared exactly, since even a tiny push from the trigger would change the velocity; at 0.1
    // per step the ball goes from -3 to 3, right through the box.
    EXPECT_EQ(Body(ball).Velocity(), glm::vec3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(Body(ball).AngularVelocity(), glm::vec3(0.0f));
    EXPECT_NEAR(Position(ball).x, -3.0f + 60 * 5.0f * Step, 1e-3f);
    EXPECT_EQ(zone->GetTransform().Position(), glm::vec3(0.0f));
}

// A trigger on a child of a body moves with the body, and both sides name the body's object.
TEST(ContactTest, ATriggerBelongingToABodyIsReportedAsTheBodysObject) {
    World world;
    GameObject* wall = world.CreateObject("Wall");
    wall->GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    wall->AddComponent<BoxCollider>();
    auto* wallLog = wall->AddComponent<ContactLog>();

    GameObject* walker = world.CreateObject("Walker");
    walker->AddComponent<RigidBody>()->SetKinematic(true);
    walker->AddComponent<SphereCollider>();
    walker->AddComponent<StepMover>(glm::vec3(0.05f, 0.0f, 0.0f));
    auto* walkerLog = walker->AddComponent<ContactLog>();
    // The sensor has no RigidBody of its own, so its collider belongs to the walker's body and
    // contacts name the walker, not "Sensor".
    GameObject* sensor = world.CreateObject("Sensor", walker);
    auto* sensorSphere = sensor->AddComponent<SphereCollider>();
    sensorSphere->SetRadius(2.0f);
    sensorSphere->SetTrigger(true);

    // The sensor reaches the wall's face (x = 4.5) when the walker is at 2.5, after 50 steps;
    // the walker's own ball only at 4.0, after 80.
    world.RunFrames(45, Step);
    // After 45 steps the walker is at 2.25 and the sensor reaches 4.25, still short of the wall;
    // after 55 it is at 2.75 and reaches 4.75.
    EXPECT_TRUE(wallLog->others.empty());
    world.RunFrames(10, Step);
    ASSERT_EQ(wallLog->triggers.size(), 1u);
    EXPECT_EQ(wallLog->triggers[0], walker);
    ASSERT_EQ(walkerLog->triggers.size(), 1u);
    EXPECT_EQ(walkerLog->triggers[0], wall);
    EXPECT_TRUE(wallLog->collisions.empty());

    // After 85 steps the walker is at 4.25 and its own ball reaches 4.75. That solid contact is
    // told beside the sensor's earlier one, although the walker is kinematic and the wall has no
    // body.
    world.RunFrames(30, Step);
    ASSERT_EQ(wallLog->collisions.size(), 1u);
    EXPECT_EQ(wallLog->collisions[0].gameObject, walker);
    EXPECT_EQ(wallLog->triggers.size(), 1u);
}

}  // namespace
