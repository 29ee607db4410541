/*
 * Puts bodies and colliders through changes made while they are in play: switching objects off and
 * on, moving a collider by code, changing mass, kinematic mode, scale or radius, and cloning from
 * a template. A scene is first left to settle, then changed and stepped on, and the resting
 * heights and the number of logged contacts are compared. The count matters as much as the height,
 * because a rebuilt body that reported its old contact again would show up there. Knockback
 * answers a hit from inside the contact callback.
 */
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "tests/Engine/Physics/PhysicsScene.h"

using namespace Engine;
using namespace PhysicsScene;

namespace {

TEST(BodyLifecycleTest, ADeactivatedBodyLeavesTheWorldAndComesBackWhenReactivated) {
    World world;
    GameObject* ground = Ground(world);
    auto* groundLog = ground->AddComponent<ContactLog>();
    GameObject* ball = Ball(world, {0.0f, 1.0f, 0.0f});
    world.RunFrames(50, Step);
    ASSERT_EQ(groundLog->collisions.size(), 1u);

    ball->SetActive(false);
    ball->GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    world.RunFrames(30, Step);
    EXPECT_EQ(Position(ball), glm::vec3(0.0f, 3.0f, 0.0f)) << "nothing moves an inactive body";
    EXPECT_FALSE(Body(ball).IsInWorld());
    EXPECT_EQ(groundLog->collisions.size(), 1u);

    ball->SetActive(true);
    world.RunFrames(80, Step);
    EXPECT_NEAR(Position(ball).y, 0.5f, 0.01f);
    // Leaving the world ended the old contact, so touching down again is a new entry and is told a
    // second time.
    ASSERT_EQ(groundLog->collisions.size(), 2u) << "a new contact after coming back";
    EXPECT_EQ(groundLog->collisions[1].gameObject, ball);
}

TEST(BodyLifecycleTest, ADeactivatedColliderNoLongerHoldsABodyUp) {
    World world;
    GameObject* ground = Ground(world);
    GameObject* ball = Ball(world, {0.0f, 1.0f, 0.0f});
    world.RunFrames(50, Step);
    ASSERT_NEAR(Position(ball).y, 0.5f, 0.01f);

    // The ball has to drop 1.5 in 30 steps (0.6 s); under earthlike gravity a free fall covers
    // about 1.8 in that time.
    ground->SetActive(false);
    world.RunFrames(30, Step);
    EXPECT_LT(Position(ball).y, -1.0f);
}

TEST(BodyLifecycleTest, AStaticColliderMovedByCodeTakesItsShapeAlong) {
    World world;
    GameObject* platform = world.CreateObject("Platform");
    platform->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    platform->AddComponent<BoxCollider>()->SetSize({2.0f, 1.0f, 2.0f});
    GameObject* ball = Ball(world, {0.0f, 1.0f, 0.0f});
    world.RunFrames(50, Step);
    ASSERT_NEAR(Position(ball).y, 0.5f, 0.01f);

    for (int frame = 0; frame < 50; ++frame) {  // lifts the ball by one, a little at a time
        // After 50 steps of 0.02 the top face has gone from 0 to 1, so a ball of radius 0.5 ends
        // at 1.5.
        platform->GetTransform().SetPosition(platform->GetTransform().Position() + glm::vec3(0.0f, 0.02f, 0.0f));
        world.RunFrame(Step);
    }
    world.RunFrames(30, Step);
    EXPECT_NEAR(Position(ball).y, 1.5f, 0.02f);

    platform->GetTransform().SetPosition({10.0f, 0.5f, 0.0f});  // pulled away
    world.RunFrames(30, Step);
    EXPECT_LT(Position(ball).y, 0.0f);
}

TEST(BodyLifecycleTest, ChangingABodysSettingsOrShapeRebuildsItInPlace) {
    World world;
    GameObject* ground = Ground(world);
    auto* groundLog = ground->AddComponent<ContactLog>();
    GameObject* ball = Ball(world, {0.0f, 1.0f, 0.0f});
    world.RunFrames(50, Step);
    ASSERT_EQ(groundLog->collisions.size(), 1u);

    Body(ball).SetMass(3.0f);
    world.RunFrames(10, Step);
    // Turning kinematic and back while at rest must neither let the ball through the ground nor
    // log a second entry.
    Body(ball).SetKinematic(true);
    world.RunFrames(10, Step);
    Body(ball).SetKinematic(false);
    world.RunFrames(10, Step);
    EXPECT_NEAR(Position(ball).y, 0.5f, 0.01f);
    EXPECT_EQ(groundLog->collisions.size(), 1u) << "the same contact all along";

    // Without gravity the ball is not pressed onto the ground, where friction could take part of
    // the impulse, so 3 N s on 3 kg gives 1 m/s.
    Body(ball).SetUseGravity(false);
    Body(ball).AddForce({0.0f, 0.0f, 3.0f}, ForceMode::Impulse);
    world.RunFrame(Step);
    EXPECT_NEAR(Body(ball).Velocity().z, 1.0f, 1e-3f) << "3 N s on the new 3 kg";
    Body(ball).SetVelocity(glm::vec3(0.0f));
    Body(ball).SetUseGravity(true);

    // Radius 0.5 times scale 2 makes 1.0, so the grown ball starts half a unit deep in the ground
    // and has to be pushed up to y = 1.
    ball->GetTransform().SetLocalScale(glm::vec3(2.0f));
    world.RunFrames(60, Step);
    EXPECT_NEAR(Position(ball).y, 1.0f, 0.01f) << "the scale is taken again";

    // The scale of 2 still applies: 0.25 * 2 = 0.5, so the ball comes down from 1.0 to 0.5.
    ball->GetComponent<SphereCollider>()->SetRadius(0.25f);
    world.RunFrames(60, Step);
    EXPECT_NEAR(Position(ball).y, 0.5f, 0.01f) << "so is the radius";
}

// Takes the lethal blow as an enemy does: leaves the bullets' layer and is knocked away by an
// impulse one unit below and behind it.
class Knockback : public Component {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Knockback>(*this); }
    int hits = 0;

protected:
    void OnCollisionEnter(const Collision& collision) override {
        // Contact with the ground arrives here too and must not count as a hit.
        if (collision.gameObject->Name() != "Shot") return;
        ++hits;
        // The test sets layer 8 apart from the shot's layer 9, so the shot flying on through the
        // enemy adds no second hit.
        SetLayerRecursively(GetGameObject(), 8);
        const glm::vec3 direction(0.0f, 0.0f, 1.0f);
        // For an enemy at (-2, 0, 5) the point is (-2, -1, 4). The unit below makes the push pass
        // under the body and spin it; the unit behind lies along the push and adds no turn. On 2
        // kg, 10 N s means 5 m/s.
        GetGameObject().GetComponent<RigidBody>()->AddForceAtPosition(
            direction * 10.0f, GetTransform().Position() - direction + glm::vec3(0.0f, -1.0f, 0.0f),
            ForceMode::Impulse);
    }

private:
    static void SetLayerRecursively(GameObject& object, int layer) {
        object.SetLayer(layer);
        for (Transform* child : object.GetTransform().Children()) SetLayerRecursively(child->Owner(), layer);
    }
};

TEST(BodyLifecycleTest, EnemiesClonedFromATemplateStandWalkAreHitOnceAndTumble) {
    World world;
    Engine::PhysicsWorld::Of(world).SetLayerCollision(9, 8, false);
    Ground(world);

    GameObject* enemyTemplate = world.CreateTemplate("Enemy");
    enemyTemplate->SetLayer(7);
    enemyTemplate->AddComponent<RigidBody>()->SetMass(2.0f);
    auto* capsule = enemyTemplate->AddComponent<CapsuleCollider>();
    // With its centre 1 above the origin the capsule's foot is at the origin, so a standing enemy
    // has y = 0.
    capsule->SetCenter({0.0f, 1.0f, 0.0f});
    enemyTemplate->AddComponent<Knockback>();
    world.CreateObject("Model", enemyTemplate)->GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    world.CreateObject("Label", enemyTemplate)->GetTransform().SetLocalPosition({0.0f, 2.5f, 0.0f});

    GameObject* left = world.Clone(*enemyTemplate);
    left->GetTransform().SetPosition({-2.0f, 0.5f, 10.0f});
    GameObject* right = world.Clone(*enemyTemplate);
    right->GetTransform().SetPosition({2.0f, 0.5f, 10.0f});
    world.RunFrames(50, Step);

    for (GameObject* enemy : {left, right}) {
        EXPECT_NEAR(Position(enemy).y, 0.0f, 0.01f) << "the capsule stands on the ground";
        EXPECT_NEAR(enemy->GetTransform().Child(0)->Position().y, 1.0f, 0.01f);
        EXPECT_TRUE(Body(enemy).IsInWorld());
    }
    EXPECT_EQ(enemyTemplate->GetTransform().Position(), glm::vec3(0.0f));
    EXPECT_FALSE(enemyTemplate->GetComponent<RigidBody>()->IsInWorld());

    // Walking towards the cannons, moved by code every frame.
    for (int frame = 0; frame < 50; ++frame) {
        for (GameObject* enemy : {left, right}) {
            // Reads the position back each frame and changes only z, which leaves the height to
            // the physics; 50 steps of 0.1 take z from 10 to 5.
            const glm::vec3 at = Position(enemy);
            enemy->GetTransform().SetPosition({at.x, at.y, at.z - 0.1f});
        }
        world.RunFrame(Step);
    }
    EXPECT_NEAR(Position(left).z, 5.0f, 0.05f);
    EXPECT_NEAR(Position(left).y, 0.0f, 0.02f);

    // A bullet down the left lane.
    GameObject* shot = world.CreateObject("Shot");
    shot->SetLayer(9);
    shot->GetTransform().SetPosition({-2.0f, 1.0f, 0.0f});
    shot->AddComponent<RigidBody>()->SetKinematic(true);
    shot->AddComponent<SphereCollider>()->SetRadius(0.3f);
    shot->AddComponent<StepMover>(glm::vec3(0.0f, 0.0f, 0.5f));
    auto* shotLog = shot->AddComponent<ContactLog>();
    world.RunFrames(40, Step);

    EXPECT_EQ(left->GetComponent<Knockback>()->hits, 1);
    EXPECT_EQ(shotLog->collisions.size(), 1u) << "the dead enemy is on a layer the bullet ignores";
    EXPECT_EQ(right->GetComponent<Knockback>()->hits, 0);
    EXPECT_GT(Position(left).z, 5.5f) << "knocked along the blow";
    EXPECT_NEAR(Position(right).z, 5.0f, 0.05f);
    EXPECT_GT(glm::length(Body(left).AngularVelocity()), 0.5f) << "and tumbling";
}

}  // namespace
