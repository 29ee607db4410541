/*
 * Checks GameTransformFollowUI, which keeps a UI element over a world target as seen by a camera.
 * Enabling the element snaps it to its point at once; from then on a late-update subscription
 * moves it a share of the remaining way each frame. Scale and offset both grow with the reference
 * distance over the target's distance. The fixture builds the element inactive, and each test
 * activates it only after setting the references and target it needs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Engine/Camera/Camera.h"
#include "Engine/Core/LateUpdateStream.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/UIRect.h"
#include "Game/UI/GameTransformFollowUI.h"

using Game::Util::GameTransformFollowUI;

namespace {

void ExpectNear(const glm::vec2& actual, const glm::vec2& expected, const char* note = "") {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << note;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << note;
}

// A camera at the origin looking along +Z, and an element on a canvas at half the reference
// resolution (0.5 screen pixels per canvas unit), following a target 20 units ahead.
class WorldUiFollowTest : public ::testing::Test {
protected:
    WorldUiFollowTest() {
        world.GetScreen().SetSize(540, 960);
        camera = world.CreateObject("Camera")->AddComponent<Engine::Camera>();
        camera->SetMain(true);
        // The world owns the target; the fixture and the follower only point at its transform.
        target = &world.CreateObject("Target")->GetTransform();
        target->SetPosition({0.0f, 0.0f, 20.0f});
        Engine::GameObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Engine::Canvas>();

        // Built inactive, the way a scene sets its references before the element comes into play.
        element = world.CreateObject("Element", canvas);
        element->SetActive(false);
        rect = element->AddComponent<Engine::UIRect>();
        follow = element->AddComponent<GameTransformFollowUI>();
        // Equal to the target's starting distance, so the scale begins at 1.
        follow->_referenceDistance = 20.0f;
        follow->_gameCamera = camera;
        follow->_followTransform = target;
    }

    glm::vec2 ScreenPointOfTarget() const {
        const glm::vec3 screen = camera->WorldToScreenPoint(target->Position());
        return {screen.x, screen.y};
    }

    // The element may have no stream source until it first follows, so a missing one counts as
    // zero subscribers.
    std::size_t LateUpdateSubscribers() const {
        auto* source = element->GetComponent<Engine::LateUpdateStreamSource>();
        return source ? source->Stream().SubscriberCount() : 0;
    }

    Engine::World world;
    Engine::Camera* camera = nullptr;
    Engine::Transform* target = nullptr;
    Engine::GameObject* element = nullptr;
    Engine::UIRect* rect = nullptr;
    GameTransformFollowUI* follow = nullptr;
};

// Each round activates the element afresh, which snaps it to the target and gives every frame rate
// the same start.
TEST_F(WorldUiFollowTest, MovesTheSameShareOfTheWayPerSixtiethOfASecondAtAnyFrameRate) {
    struct Case {
        float framesPerSecond;
        float sharePerFrame;  // 1 - 0.5^(60 / fps)
    };
    // At 30 frames per second a frame lasts two sixtieths, so 1 - 0.5 * 0.5 = 0.75 of the way is
    // covered. At 120 it lasts half a sixtieth, giving 1 - 0.7071 = 0.29289.
    for (const Case& c : {Case{30.0f, 0.75f}, Case{60.0f, 0.5f}, Case{120.0f, 0.29289f}}) {
        SCOPED_TRACE(c.framesPerSecond);
        target->SetPosition({0.0f, 0.0f, 20.0f});
        element->SetActive(true);
        const glm::vec2 start = rect->ScreenPosition();
        // A target straight ahead of the camera shows at the middle of the 540 by 960 screen.
        ExpectNear(start, {270.0f, 480.0f}, "snapped over the target on activation");

        target->SetPosition({4.0f, -3.0f, 20.0f});
        const glm::vec2 goal = ScreenPointOfTarget();
        world.RunFrame(1.0f / c.framesPerSecond);
        ExpectNear(rect->ScreenPosition(), start + (goal - start) * c.sharePerFrame, "after one frame");
        world.RunFrame(1.0f / c.framesPerSecond);
        // Each frame leaves the same share of what was left before: at 30 frames per second 0.25 *
        // 0.25, or 0.0625 of the way.
        const float left = (1.0f - c.sharePerFrame) * (1.0f - c.sharePerFrame);
        ExpectNear(rect->ScreenPosition(), goal + (start - goal) * left, "after two frames");
        element->SetActive(false);
    }
}

TEST_F(WorldUiFollowTest, ScaleAndOffsetShrinkWithTheDistanceFromTheCamera) {
    struct Case {
        glm::vec3 targetPosition;
        float expectedScale;
    };
    follow->_referenceDistance = 10.0f;
    follow->_offsetPosition = {100.0f, 40.0f};
    // The distance is a straight line, not the depth along the view. The target at (3, 0, 4) is 5
    // away and gives 10 / 5 = 2, where its depth of 4 would give 2.5.
    for (const Case& c : {Case{{0.0f, 0.0f, 20.0f}, 0.5f}, Case{{3.0f, 0.0f, 4.0f}, 2.0f},
                          Case{{0.0f, 6.0f, 8.0f}, 1.0f}}) {
        SCOPED_TRACE(c.expectedScale);
        target->SetPosition(c.targetPosition);
        // Activated after the target has moved, because the snap alone sets position and scale
        // here; no frame is run.
        element->SetActive(true);
        // The offset counts in screen pixels, not canvas units: at scale 0.5 it adds (50, 20) with
        // no further halving for the canvas.
        ExpectNear(rect->ScreenPosition(), ScreenPointOfTarget() + glm::vec2(100.0f, 40.0f) * c.expectedScale);
        const glm::vec3 scale = element->GetTransform().LocalScale();
        EXPECT_NEAR(scale.x, c.expectedScale, 1e-5f);
        EXPECT_NEAR(scale.y, c.expectedScale, 1e-5f);
        EXPECT_NEAR(scale.z, c.expectedScale, 1e-5f);
        element->SetActive(false);
    }
}

TEST_F(WorldUiFollowTest, FollowsOnlyWhileEnabledAndSnapsOnEachEnable) {
    element->SetActive(true);
    world.RunFrames(3, 1.0f / 60.0f);
    EXPECT_EQ(LateUpdateSubscribers(), 1u) << "the enable and the start share one subscription";

    follow->SetEnabled(false);
    EXPECT_FALSE(follow->IsFollowing());
    EXPECT_EQ(LateUpdateSubscribers(), 0u);
    const glm::vec2 parked = rect->ScreenPosition();
    // The target moves well away, so an element that still followed would leave its parked place.
    target->SetPosition({-5.0f, 8.0f, 20.0f});
    world.RunFrames(5, 1.0f / 60.0f);
    ExpectNear(rect->ScreenPosition(), parked, "a disabled element stays put");
    follow->StartFollow();
    EXPECT_EQ(LateUpdateSubscribers(), 0u) << "a disabled element does not start following";

    follow->SetEnabled(true);
    ExpectNear(rect->ScreenPosition(), ScreenPointOfTarget(), "snapped at once, before any frame");
    // Asking again while already following must not add a second subscription.
    follow->StartFollow();
    follow->StartFollow();
    EXPECT_EQ(LateUpdateSubscribers(), 1u);

    target->SetPosition({5.0f, 0.0f, 20.0f});
    const glm::vec2 start = rect->ScreenPosition();
    const glm::vec2 goal = ScreenPointOfTarget();
    // Two subscriptions would each cover half of what was left and reach 0.75 of the way in this
    // frame.
    world.RunFrame(1.0f / 60.0f);
    ExpectNear(rect->ScreenPosition(), start + (goal - start) * 0.5f, "one subscription moves half-way once");
}

TEST_F(WorldUiFollowTest, SettingTheFollowedObjectWaitsForTheNextEnable) {
    Engine::Transform* other = &world.CreateObject("Other")->GetTransform();
    other->SetPosition({6.0f, 6.0f, 20.0f});
    // Without a target the activation below starts nothing, which is the state the rest of the
    // test needs.
    follow->_followTransform = nullptr;
    element->SetActive(true);
    world.RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(follow->IsFollowing()) << "nothing to follow";

    // Only the reference changes here; following starts when the element is next enabled.
    follow->SetFollowTransform(other);
    world.RunFrames(3, 1.0f / 60.0f);
    EXPECT_FALSE(follow->IsFollowing());

    element->SetActive(false);
    element->SetActive(true);
    EXPECT_TRUE(follow->IsFollowing());
    const glm::vec3 screen = camera->WorldToScreenPoint(other->Position());
    ExpectNear(rect->ScreenPosition(), {screen.x, screen.y});
}

TEST_F(WorldUiFollowTest, ACloneOfATemplateFollowsWithTheTemplatesReferences) {
    Engine::GameObject* prefab = world.CreateTemplate("LabelTemplate");
    prefab->AddComponent<Engine::UIRect>();
    auto* prefabFollow = prefab->AddComponent<GameTransformFollowUI>();
    prefabFollow->_referenceDistance = 40.0f;
    prefabFollow->_offsetPosition = {0.0f, 10.0f};
    prefabFollow->_gameCamera = camera;
    prefabFollow->_followTransform = target;

    // The copy comes into play with its references already set, so it snaps during the cloning and
    // can be checked without a frame.
    Engine::GameObject* copy = world.Clone(*prefab, world.CreateObject("Screen"));
    auto* copyRect = copy->GetComponent<Engine::UIRect>();
    // The scale is 40 / 20 = 2, which doubles the offset of 10 to 20 pixels.
    ExpectNear(copyRect->ScreenPosition(), ScreenPointOfTarget() + glm::vec2(0.0f, 20.0f));
    EXPECT_NEAR(copy->GetTransform().LocalScale().x, 2.0f, 1e-5f);
    EXPECT_EQ(prefab->GetComponent<Engine::LateUpdateStreamSource>(), nullptr) << "the template never follows";
}

}  // namespace
