/*
 * Runs small physics scenes step by step and compares positions, velocities and log entries with
 * values worked out by hand. Each test builds its own World, places bodies in it, advances it with
 * RunFrame or RunFrames, and reads the outcome from the object's transform or its RigidBody.
 * Resting heights, force modes and gravity settings are tables of cases, each table run through
 * one test body. Forces and setters are called between frames, and the motion they cause is read
 * after a further step. Tests that measure a push switch gravity off, so that one cause acts at a
 * time.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Log/Log.h"
#include "tests/Engine/Physics/PhysicsScene.h"
#include "tests/Support/LogCapture.h"

using namespace Engine;
using namespace PhysicsScene;

namespace {

TEST(RigidBodyTest, ADroppedBallFallsUnderGravityAndComesToRestOnTheGround) {
    World world;
    Ground(world);
    GameObject* ball = Ball(world, {0.0f, 3.0f, 0.0f});

    world.RunFrames(20, Step);
    // 20 steps of semi-implicit Euler at 9.81 m/s^2: 3 - 9.81 * 0.02^2 * (20 * 21 / 2) = 2.176.
    EXPECT_NEAR(Position(ball).y, 2.176f, 0.01f);

    // A fall of 2.5 units takes about 0.71 s, or 36 steps, so 150 steps in all leave the ball
    // ample time to settle. It then stands with its centre one radius, 0.5, above the ground.
    world.RunFrames(130, Step);
    EXPECT_NEAR(Position(ball).y, 0.5f, 0.01f);
    EXPECT_NEAR(Position(ball).x, 0.0f, 1e-4f);
    EXPECT_NEAR(Position(ball).z, 0.0f, 1e-4f);
    EXPECT_LT(glm::length(Body(ball).Velocity()), 0.01f);
}

struct RestCase {
    // Becomes the last part of the test's name, so it must be unique within the table and hold
    // only letters, digits and underscores.
    std::string name;
    // A function rather than a finished object, because the object has to be made inside the world
    // that the running test owns.
    std::function<GameObject*(World&)> build;  // made at a height of 3
    float restingHeight;                       // of the object's origin
};

// Gives the object a body but no collider. Each case adds its own, on the object or on a child,
// before the first frame runs.
GameObject* BodyAtHeight(World& world) {
    GameObject* object = world.CreateObject("Body");
    object->GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    object->AddComponent<RigidBody>();
    return object;
}

class RestingHeightTest : public ::testing::TestWithParam<RestCase> {};

// The shape, its centre and the object's scale decide where a body stands on the ground.
TEST_P(RestingHeightTest, ABodyRestsWhereItsShapeMeetsTheGround) {
    World world;
    Ground(world);
    GameObject* body = GetParam().build(world);
    // The longest fall in the table is 3 units, about 0.78 s or 39 steps; 120 steps are 2.4 s.
    world.RunFrames(120, Step);
    EXPECT_NEAR(Position(body).y, GetParam().restingHeight, 0.01f);
    EXPECT_LT(glm::length(Body(body).Velocity()), 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RestingHeightTest,
    ::testing::Values(
        RestCase{"SphereScaledTwice",
                 [](World& world) {
                     GameObject* object = BodyAtHeight(world);
                     // The scale multiplies the default radius: 0.5 * 2 = 1.0, the height at which
                     // the centre rests.
                     object->GetTransform().SetLocalScale(glm::vec3(2.0f));
                     object->AddComponent<SphereCollider>();
                     return object;
                 },
                 1.0f},
        RestCase{"BoxStretchedUp",
                 [](World& world) {
                     GameObject* object = BodyAtHeight(world);
                     // A box of default height 1 stretched by 3 is 3 high, so its centre rests at
                     // 1.5.
                     object->GetTransform().SetLocalScale({1.0f, 3.0f, 1.0f});
                     object->AddComponent<BoxCollider>();
                     return object;
                 },
                 1.5f},
        RestCase{"BoxCentredAboveItsOrigin",
                 [](World& world) {
                     GameObject* object = BodyAtHeight(world);
                     auto* box = object->AddComponent<BoxCollider>();
                     box->SetSize({2.0f, 1.0f, 2.0f});
                     // The centre is raised by half the box's height of 1, which puts the bottom
                     // face at the origin; the object therefore comes down to height 0.
                     box->SetCenter({0.0f, 0.5f, 0.0f});
                     return object;
                 },
                 0.0f},
        RestCase{"StandingCapsule",
                 [](World& world) {
                     GameObject* object = BodyAtHeight(world);
                     // With no size set, the capsule rests at 1.0, half of its default length of 2
                     // along Y.
                     object->AddComponent<CapsuleCollider>();
                     return object;
                 },
                 1.0f},
        RestCase{"CapsuleShorterThanItsWidthIsABall",
                 [](World& world) {
                     GameObject* object = BodyAtHeight(world);
                     // The radius grows with the sideways scale, 0.25 * 2 = 0.5, and the height
                     // with the upright one, 0.5 * 1 = 0.5. The height is then less than the width
                     // of 1.0, so the shape becomes a ball of radius 0.5 rather than a capsule
                     // with a negative middle part.
                     object->GetTransform().SetLocalScale({2.0f, 1.0f, 2.0f});
                     auto* capsule = object->AddComponent<CapsuleCollider>();
                     capsule->SetRadius(0.25f);
                     capsule->SetHeight(0.5f);
                     return object;
                 },
                 0.5f},
        RestCase{"ColliderOnAChildObject",
                 [](World& world) {
                     GameObject* object = BodyAtHeight(world);
                     GameObject* foot = world.CreateObject("Foot", object);
                     // The child's sphere belongs to the parent's body. It reaches 1 + 0.5 below
                     // the parent's origin, so the parent stops at 1.5.
                     foot->GetTransform().SetLocalPosition({0.0f, -1.0f, 0.0f});
                     foot->AddComponent<SphereCollider>();
                     return object;
                 },
                 1.5f}),
    [](const auto& info) { return info.param.name; });

TEST(RigidBodyTest, AnImpulseBelowAndBehindTheCentreMovesTheBodyAlongItAndSpinsIt) {
    World world;
    GameObject* ball = Ball(world, {0.0f, 5.0f, 0.0f});
    RigidBody& body = Body(ball);
    body.SetMass(2.0f);
    body.SetUseGravity(false);
    world.RunFrame(Step);

    // A knock-back blow: the push along the direction, one unit below and one unit behind.
    const glm::vec3 direction(0.0f, 0.0f, 1.0f);
    // The point is the ball's position plus (0, -1, -1), which lies outside the ball: the lever is
    // taken from the point as given and need not touch the shape.
    body.AddForceAtPosition(direction * 10.0f, Position(ball) - direction + glm::vec3(0.0f, -1.0f, 0.0f),
                            ForceMode::Impulse);
    world.RunFrame(Step);

    // 10 N s on 2 kg; the lever (0, -1, -1) gives an angular impulse of (-10, 0, 0) on a ball
    // whose inertia is 0.4 * 2 * 0.5^2 = 0.2.
    EXPECT_NEAR(body.Velocity().z, 5.0f, 1e-3f);
    EXPECT_NEAR(body.Velocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(body.Velocity().y, 0.0f, 1e-4f);
    // The spin is the angular impulse over the inertia, -10 / 0.2 = -50 radians per second about
    // X.
    EXPECT_NEAR(body.AngularVelocity().x, -50.0f, 0.1f);
    EXPECT_NEAR(body.AngularVelocity().y, 0.0f, 1e-3f);
    EXPECT_NEAR(body.AngularVelocity().z, 0.0f, 1e-3f);
    // The ball has already moved a whole step at its new speed, because the step updates the
    // velocity before the position.
    EXPECT_NEAR(Position(ball).z, 5.0f * Step, 1e-4f);
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    float speedAfterOneStep;  // 10 along X on 2 kg
};

class ForceModeTest : public ::testing::TestWithParam<ForceCase> {};

// A Force is scaled by the step and divided by the mass, 10 / 2 * 0.02 = 0.1. An Impulse is
// divided by the mass alone, giving 5, and a VelocityChange ignores the mass, giving 10.
TEST_P(ForceModeTest, EachModeChangesTheVelocityByItsOwnRule) {
    World world;
    GameObject* ball = Ball(world, {0.0f, 5.0f, 0.0f});
    RigidBody& body = Body(ball);
    body.SetMass(2.0f);
    body.SetUseGravity(false);
    world.RunFrame(Step);

    body.AddForce({10.0f, 0.0f, 0.0f}, GetParam().mode);
    EXPECT_EQ(body.Velocity(), glm::vec3(0.0f)) << "forces take effect at the next step";
    world.RunFrame(Step);
    EXPECT_NEAR(body.Velocity().x, GetParam().speedAfterOneStep, 1e-4f);
    // AddForce acts through the centre of mass, so unlike AddForceAtPosition it must not cause any
    // spin.
    EXPECT_NEAR(glm::length(body.AngularVelocity()), 0.0f, 1e-6f);

    world.RunFrame(Step);
    EXPECT_NEAR(body.Velocity().x, GetParam().speedAfterOneStep, 1e-4f) << "a force lasts one step";
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 10.0f / 2.0f * Step},
                                           ForceCase{"Impulse", ForceMode::Impulse, 10.0f / 2.0f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GravityCase {
    const char* name;
    bool useGravity;
    glm::vec3 worldGravity;
    glm::vec3 velocityAfterOneSecond;
};

class GravityTest : public ::testing::TestWithParam<GravityCase> {};

TEST_P(GravityTest, ABodyIsPulledByTheWorldsGravityWhenItUsesGravity) {
    World world;
    // The default has to be read before SetGravity replaces it on the next line.
    EXPECT_EQ(Engine::PhysicsWorld::Of(world).Gravity(), glm::vec3(0.0f, -9.81f, 0.0f));
    Engine::PhysicsWorld::Of(world).SetGravity(GetParam().worldGravity);
    GameObject* ball = Ball(world, {0.0f, 50.0f, 0.0f});
    Body(ball).SetUseGravity(GetParam().useGravity);
    // 50 steps of 0.02 s make one second, so the velocity gained equals the gravity itself. There
    // is no ground, and the start at height 50 leaves the fall free.
    world.RunFrames(50, Step);
    const glm::vec3 velocity = Body(ball).Velocity();
    EXPECT_NEAR(velocity.x, GetParam().velocityAfterOneSecond.x, 1e-3f);
    EXPECT_NEAR(velocity.y, GetParam().velocityAfterOneSecond.y, 1e-3f);
    EXPECT_NEAR(velocity.z, GetParam().velocityAfterOneSecond.z, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, GravityTest,
    ::testing::Values(GravityCase{"Default", true, {0.0f, -9.81f, 0.0f}, {0.0f, -9.81f, 0.0f}},
                      GravityCase{"Sideways", true, {2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}},
                      GravityCase{"Ignored", false, {0.0f, -9.81f, 0.0f}, {0.0f, 0.0f, 0.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RigidBodyTest, MovingADynamicBodyByCodeTeleportsItAndKeepsItsVelocity) {
    World world;
    GameObject* ball = Ball(world, {0.0f, 0.0f, 0.0f});
    RigidBody& body = Body(ball);
    body.SetUseGravity(false);
    body.SetVelocity({1.0f, 0.0f, 0.0f});
    world.RunFrame(Step);
    EXPECT_NEAR(Position(ball).x, Step, 1e-5f);

    // The jump must not be turned into speed: 10 units in one step of 0.02 s would come to about
    // 500 units per second. The next step starts from the new place and adds the usual 1 * 0.02.
    ball->GetTransform().SetPosition({10.0f, 5.0f, 0.0f});
    world.RunFrame(Step);
    EXPECT_NEAR(Position(ball).x, 10.0f + Step, 1e-5f);
    EXPECT_NEAR(Position(ball).y, 5.0f, 1e-5f);
    EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-5f);
}

TEST(RigidBodyTest, AMassNotAboveZeroIsReportedAndIgnored) {
    World world;
    GameObject* ball = Ball(world, {0.0f, 0.0f, 0.0f});
    Testing::LogCapture log;
    Body(ball).SetMass(0.0f);
    Body(ball).SetMass(-3.0f);
    // Each refused call is reported, so two calls give two errors, and the ball's name in the text
    // tells which object is meant.
    EXPECT_EQ(log.Count(LogType::Error, {"mass", "Ball"}), 2);
    EXPECT_EQ(Body(ball).Mass(), 1.0f);

    // Still a dynamic body of 1 kg.
    Body(ball).SetUseGravity(false);
    // With the mass still 1, an impulse of 3 must give a speed of exactly 3.
    Body(ball).AddForce({3.0f, 0.0f, 0.0f}, ForceMode::Impulse);
    world.RunFrame(Step);
    EXPECT_NEAR(Body(ball).Velocity().x, 3.0f, 1e-4f);
}

TEST(RigidBodyTest, ValuesThatAreNotNumbersAreReportedOnceAndKeptOutOfTheSimulation) {
    World world;
    Ground(world);
    GameObject* ball = Ball(world, {0.0f, 1.0f, 0.0f});
    GameObject* lift = world.CreateObject("Lift");
    lift->GetTransform().SetPosition({5.0f, 0.5f, 0.0f});
    lift->AddComponent<RigidBody>()->SetKinematic(true);
    lift->AddComponent<BoxCollider>();
    // One second lets the ball drop from 1.0 to its resting height of 0.5, so that any later
    // change in its position comes from the bad values.
    world.RunFrames(50, Step);

    Testing::LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Body(ball).AddForce({nan, 0.0f, 0.0f}, ForceMode::Impulse);
    Body(ball).AddForceAtPosition({1.0f, 0.0f, 0.0f}, {0.0f, nan, 0.0f}, ForceMode::Impulse);
    Body(ball).SetVelocity({0.0f, nan, 0.0f});
    ball->GetTransform().SetPosition({nan, 0.0f, 0.0f});
    // A kinematic body follows its transform, so this value is met again at each of the ten steps,
    // yet must be reported once.
    lift->GetTransform().SetPosition({5.0f, nan, 0.0f});
    world.RunFrames(10, Step);

    // One error for each bad input: the force, the force's point, the velocity, the ball's
    // transform and the lift's transform.
    EXPECT_EQ(log.Count(LogType::Error, {"not a number"}), 5);
    EXPECT_EQ(log.Count(LogType::Error, {"Lift", "not a number"}), 1) << "once, not at every step";
    EXPECT_NEAR(Position(ball).x, 0.0f, 1e-4f) << "the ball's transform is mended from its body";
    EXPECT_NEAR(Position(ball).y, 0.5f, 0.01f);
    const glm::vec3 velocity = Body(ball).Velocity();
    EXPECT_TRUE(std::isfinite(velocity.x) && std::isfinite(velocity.y) && std::isfinite(velocity.z));
}

}  // namespace
