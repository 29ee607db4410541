/*
 * Checks the pose arithmetic of transforms and the object rules that hang on the hierarchy. Each
 * test builds its own World, changes objects in it and compares what they report with values
 * worked out by hand. No frame is run, so a change has to show as soon as the setter returns.
 */
#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/epsilon.hpp>

#include "Engine/Core/World.h"
#include "tests/Support/LogCapture.h"

using namespace Engine;

namespace {

// Compares by component with an absolute tolerance, because rotations go through float
// trigonometry and a quarter turn leaves tiny remainders where zero is expected.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(TransformTest, PositiveYawTurnsForwardTowardsRight) {
    World world;
    Transform& t = world.CreateObject("A")->GetTransform();
    t.SetLocalEulerAngles({0, 90, 0});
    ExpectNear(t.ForwardAxis(), Transform::Right);
    t.SetLocalEulerAngles({90, 0, 0});
    ExpectNear(t.ForwardAxis(), -Transform::Up);  // a positive pitch looks down
    t.SetLocalEulerAngles({0, 0, 90});
    ExpectNear(t.RightAxis(), Transform::Up);
}

TEST(TransformTest, EulerAnglesRoundTrip) {
    World world;
    Transform& t = world.CreateObject("A")->GetTransform();
    t.SetLocalEulerAngles({20, -35, 10});
    // The angles come back signed, -35 and not 325.
    ExpectNear(t.LocalEulerAngles(), {20, -35, 10});
}

TEST(TransformTest, WorldValuesComposeThroughTheParentChain) {
    World world;
    GameObject* parent = world.CreateObject("Parent");
    GameObject* child = world.CreateObject("Child", parent);
    parent->GetTransform().SetLocalPosition({10, 0, 0});
    parent->GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent->GetTransform().SetLocalScale({2, 2, 2});
    child->GetTransform().SetLocalPosition({0, 0, 1});
    // Scale applies first, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), the
    // yaw turns it to (2, 0, 0), and the parent's 10 makes 12.
    ExpectNear(child->GetTransform().Position(), {12, 0, 0});

    child->GetTransform().SetPosition({10, 4, 0});
    // The same chain undone: (10, 4, 0) less the parent's position is (0, 4, 0), the yaw leaves Y
    // alone, and halving for the scale gives 2.
    ExpectNear(child->GetTransform().LocalPosition(), {0, 2, 0});
}

// The world matrices are kept between calls: every change above a transform reaches it, read
// through each of its world values, however deep it sits.
TEST(TransformTest, AKeptWorldPoseFollowsEveryMoveAboveIt) {
    World world;
    GameObject* root = world.CreateObject("Root");
    GameObject* middle = world.CreateObject("Middle", root);
    GameObject* leaf = world.CreateObject("Leaf", middle);
    GameObject* elsewhere = world.CreateObject("Elsewhere");
    elsewhere->GetTransform().SetLocalPosition({0, 100, 0});
    leaf->GetTransform().SetLocalPosition({0, 0, 1});
    Transform& t = leaf->GetTransform();
    struct Case {
        const char* move;
        std::function<void()> make;
        glm::vec3 position;  // of the leaf afterwards
    };
    // The moves add up, so the order of the rows matters: each position assumes the rows before
    // it. Placing the middle at the world origin gives it local x (0 - 10) / 2 = -5. Turning the
    // root by 180 degrees then puts the middle at 10 + 10 = 20 and the leaf, 2 units off the other
    // way, at 18.
    const Case cases[] = {
        {"root moved", [&] { root->GetTransform().SetLocalPosition({10, 0, 0}); }, {10, 0, 1}},
        {"middle turned", [&] { middle->GetTransform().SetLocalEulerAngles({0, 90, 0}); }, {11, 0, 0}},
        {"root scaled", [&] { root->GetTransform().SetLocalScale({2, 2, 2}); }, {12, 0, 0}},
        {"middle placed in the world", [&] { middle->GetTransform().SetPosition({0, 0, 0}); }, {2, 0, 0}},
        {"root turned", [&] { root->GetTransform().SetRotation(glm::angleAxis(glm::radians(180.0f), Transform::Up)); },
         {18, 0, 0}},
        {"middle turned by quaternion", [&] { middle->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0)); },
         {20, 0, -2}},
        {"middle moved under another parent", [&] { middle->GetTransform().SetParent(&elsewhere->GetTransform(), false); },
         {-5, 100, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        c.make();
        // Each row reads the pose four ways, so a kept matrix or inverse that missed the move
        // shows up whichever call relies on it.
        ExpectNear(t.Position(), c.position);
        ExpectNear(glm::vec3(t.LocalToWorldMatrix()[3]), c.position);
        ExpectNear(t.TransformPoint({0, 0, 0}), c.position);
        ExpectNear(t.InverseTransformPoint(c.position), {0, 0, 0});
    }
}

TEST(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalValues) {
    World world;
    GameObject* a = world.CreateObject("A");
    GameObject* b = world.CreateObject("B");
    GameObject* c = world.CreateObject("C");
    a->GetTransform().SetLocalPosition({5, 0, 0});
    c->GetTransform().SetLocalPosition({1, 1, 1});

    // With true the world position stays and the local one is recomputed: 1 - 5 = -4 on x.
    c->GetTransform().SetParent(&a->GetTransform(), true);
    ExpectNear(c->GetTransform().Position(), {1, 1, 1});
    ExpectNear(c->GetTransform().LocalPosition(), {-4, 1, 1});

    // With false the local values stay as they are, and the object must also leave its old
    // parent's child list.
    c->GetTransform().SetParent(&b->GetTransform(), false);
    ExpectNear(c->GetTransform().LocalPosition(), {-4, 1, 1});
    EXPECT_EQ(a->GetTransform().ChildCount(), 0);
    EXPECT_EQ(c->GetTransform().SiblingIndex(), 0);

    b->GetTransform().SetParent(&c->GetTransform());  // a cycle is refused
    EXPECT_EQ(b->GetTransform().Parent(), nullptr);
}

TEST(TransformTest, ActiveInHierarchyFollowsTheAncestors) {
    World world;
    GameObject* root = world.CreateObject("Root");
    GameObject* mid = world.CreateObject("Mid", root);
    GameObject* leaf = world.CreateObject("Leaf", mid);
    mid->SetActive(false);
    EXPECT_TRUE(leaf->ActiveSelf());
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    // Moves the leaf out from under the inactive object without touching its own flag, so the
    // hierarchy state has to follow the new parent.
    leaf->GetTransform().SetParent(&root->GetTransform());
    EXPECT_TRUE(leaf->ActiveInHierarchy());
    EXPECT_EQ(root->GetTransform().Find("Leaf"), &leaf->GetTransform());
}

TEST(TransformTest, LayersStayWithinTheThirtyTwo) {
    World world;
    Testing::LogCapture log;
    GameObject* a = world.CreateObject("A");
    a->SetLayer(9);
    // Layers run from 0 to 31. A number outside is reported with its value and leaves the layer as
    // it was.
    a->SetLayer(40);
    EXPECT_EQ(log.Count(LogType::Error, {"40"}), 1);
    EXPECT_EQ(a->Layer(), 9);
}

}  // namespace
