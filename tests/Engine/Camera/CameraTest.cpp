/*
 * Covers cameras from lookup to projection, then the rig that moves them. A world finds its main
 * camera among the enabled ones, and a camera turns world points into screen points and back. In
 * the rig, the brain picks one live view each frame, by priority and then by the latest switched
 * on, and copies its pose to the rig's root and its lens to the main camera. Changes to views
 * therefore show only after RunFrame, which the rig tests call before checking.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <memory>

#include "Engine/Camera/Camera.h"
#include "Engine/Camera/CameraBrain.h"
#include "Engine/Camera/VirtualCamera.h"
#include "Engine/Core/World.h"
#include "Engine/Routines/Waits.h"

using namespace Engine;

namespace {

constexpr float Frame = 1.0f / 60.0f;

// The tolerance bounds the distance between the two points, not each axis by itself. For screen
// points, that mixes pixels in x and y with world units of depth in z.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f, const char* note = "") {
    EXPECT_LT(glm::distance(actual, expected), tolerance)
        << note << " actual (" << actual.x << ", " << actual.y << ", " << actual.z << ") expected (" << expected.x
        << ", " << expected.y << ", " << expected.z << ")";
}

class CameraTest : public ::testing::Test {
protected:
    // The component is already enabled when it is marked main, so the order of these calls sets
    // the order Main goes by.
    Camera* MakeCamera(const char* name, bool isMain) {
        auto* camera = world.CreateObject(name)->AddComponent<Camera>();
        camera->SetMain(isMain);
        return camera;
    }
    World world;
};

TEST_F(CameraTest, MainIsTheFirstEnabledCameraMarkedMain) {
    EXPECT_EQ(Camera::Main(world), nullptr);
    Camera* plain = MakeCamera("Plain", false);
    EXPECT_EQ(Camera::Main(world), nullptr);
    Camera* first = MakeCamera("First", true);
    Camera* second = MakeCamera("Second", true);
    EXPECT_EQ(Camera::Main(world), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(world), second);
    // Switching off the whole object hides its camera from Main just as disabling the component
    // does.
    second->GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(world), nullptr);
    plain->SetMain(true);
    EXPECT_EQ(Camera::Main(world), plain);
    first->SetEnabled(true);
    // `plain` was marked main last, but it has stayed enabled since the start, while `first` went
    // off and came back behind it.
    EXPECT_EQ(Camera::Main(world), plain) << "order is the order of enabling";
}

TEST_F(CameraTest, MainLooksOnlyAtItsOwnWorld) {
    MakeCamera("Old", true);
    {
        // Lives only to the end of this block, so that the checks after it show its camera does
        // not linger in any list the older world sees.
        World newer;
        EXPECT_EQ(Camera::Main(newer), nullptr);
        auto* camera = newer.CreateObject("New")->AddComponent<Camera>();
        camera->SetMain(true);
        EXPECT_EQ(Camera::Main(newer), camera);
        EXPECT_EQ(Camera::Main(world)->GetGameObject().Name(), "Old");
    }
    ASSERT_NE(Camera::Main(world), nullptr) << "the newer world's camera left with it";
    EXPECT_EQ(Camera::Main(world)->GetGameObject().Name(), "Old");
}

TEST_F(CameraTest, ADestroyedCameraIsNoLongerFound) {
    Camera* camera = MakeCamera("Main", true);
    world.Destroy(&camera->GetGameObject());
    // The lookup is made after a full frame, so this test says nothing of what Main returns
    // between Destroy and the end of that frame.
    world.RunFrame(Frame);
    EXPECT_EQ(Camera::Main(world), nullptr);
    EXPECT_TRUE(Camera::AllCameras(world).empty());
}

TEST_F(CameraTest, CullingMaskSelectsLayers) {
    Camera* camera = MakeCamera("Main", true);
    EXPECT_TRUE(camera->SeesLayer(0));
    EXPECT_TRUE(camera->SeesLayer(31));
    camera->SetCullingMask((1 << 0) | (1 << 7));
    EXPECT_TRUE(camera->SeesLayer(7));
    EXPECT_FALSE(camera->SeesLayer(8));
    // The mask has room for layers 0 to 31. Shifting a 32-bit value by 32 is undefined in C++, so
    // a number past the end has to be answered without the shift.
    EXPECT_FALSE(camera->SeesLayer(32));
}

TEST_F(CameraTest, PerspectiveScreenPointsRoundTrip) {
    Camera* camera = MakeCamera("Main", true);  // field of view 60 on a 1080 x 1920 screen
    camera->GetTransform().SetPosition({0.0f, 5.0f, -10.0f});
    // Straight ahead lands in the middle of the screen. The z of a screen point is the depth in
    // front of the camera in world units, here from -10 to 10, so 20.
    ExpectNear(camera->WorldToScreenPoint({0.0f, 5.0f, 10.0f}), {540.0f, 960.0f, 20.0f}, 1e-3f);
    // Half the field of view is 30 degrees, so at depth 20 the view reaches 20 * tan(30°), about
    // 11.55 units, above its axis. That point must land on y = 1920, which also shows that screen
    // y grows upwards.
    const float top = std::tan(glm::radians(30.0f)) * 20.0f;
    ExpectNear(camera->WorldToScreenPoint({0.0f, 5.0f + top, 10.0f}), {540.0f, 1920.0f, 20.0f}, 1e-2f);
    // This local hides the fixture's `world` for the rest of the test. The depth of 15 has to be
    // passed in, since a pixel alone gives a line and not a point.
    const glm::vec3 world = camera->ScreenToWorldPoint({200.0f, 300.0f, 15.0f});
    ExpectNear(camera->WorldToScreenPoint(world), {200.0f, 300.0f, 15.0f}, 1e-2f);

    // The projection matrix agrees: the screen's top edge is clip y = w.
    const glm::vec4 clip = camera->ProjectionMatrix() * camera->ViewMatrix() * glm::vec4(0.0f, 5.0f + top, 10.0f, 1.0f);
    EXPECT_NEAR(clip.y / clip.w, 1.0f, 1e-4f);
    EXPECT_NEAR(clip.x / clip.w, 0.0f, 1e-4f);
}

TEST_F(CameraTest, OrthographicScreenPointsFollowTheSize) {
    Camera* camera = MakeCamera("Main", true);
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(8.0f);
    world.GetScreen().SetSize(1000, 2000);
    // Size 8 is half the visible height, and the half width follows from the screen's shape: 8 *
    // 1000 / 2000 = 4. So (4, 8) is the top right corner and (-4, -8) the bottom left, whatever
    // their depth.
    ExpectNear(camera->WorldToScreenPoint({4.0f, 8.0f, 3.0f}), {1000.0f, 2000.0f, 3.0f}, 1e-3f);
    ExpectNear(camera->WorldToScreenPoint({-4.0f, -8.0f, 50.0f}), {0.0f, 0.0f, 50.0f}, 1e-3f);
}

// A rig: a root with the brain, the main camera as its child.
class CameraRigTest : public CameraTest {
protected:
    // The brain sits on the root and the camera on a child, so the camera's local position stays
    // free for effects such as a shake.
    CameraRigTest() {
        rig = world.CreateObject("Rig");
        brain = rig->AddComponent<CameraBrain>();
        GameObject* cameraObject = world.CreateObject("MainCamera", rig);
        camera = cameraObject->AddComponent<Camera>();
        camera->SetMain(true);
    }
    // The view is switched on as soon as it is added, so among equal priorities the one made last
    // wins until something is toggled.
    VirtualCamera* MakeView(const char* name, int priority, const glm::vec3& position) {
        GameObject* object = world.CreateObject(name);
        object->GetTransform().SetPosition(position);
        auto* view = object->AddComponent<VirtualCamera>();
        view->SetPriority(priority);
        return view;
    }

    // The world owns all three; these are plain pointers, filled in by the constructor and valid
    // as long as their objects are not destroyed.
    GameObject* rig;
    CameraBrain* brain;
    Camera* camera;
};

TEST_F(CameraRigTest, TheBrainTakesTheSwitchedOnViewWithTheHighestPriority) {
    world.RunFrame(Frame);
    ExpectNear(rig->GetTransform().Position(), {0, 0, 0}, 1e-4f, "no view: the rig stays");
    EXPECT_EQ(brain->LiveCamera(), nullptr);

    VirtualCamera* low = MakeView("Low", 10, {1, 0, 0});
    VirtualCamera* high = MakeView("High", 20, {2, 0, 0});
    world.RunFrame(Frame);
    EXPECT_EQ(brain->LiveCamera(), high);
    ExpectNear(rig->GetTransform().Position(), {2, 0, 0});

    // Switching off the live view hands over to the next highest on the following frame, and the
    // rig goes straight to its position.
    high->GetGameObject().SetActive(false);
    world.RunFrame(Frame);
    EXPECT_EQ(brain->LiveCamera(), low);
    ExpectNear(rig->GetTransform().Position(), {1, 0, 0});
}

TEST_F(CameraRigTest, AmongEqualPrioritiesTheViewSwitchedOnLastWins) {
    VirtualCamera* pregame = MakeView("Pregame", 10, {1, 0, 0});
    VirtualCamera* goal = MakeView("Goal", 10, {3, 0, 0});
    // Made last, it would win the tie, so it is switched off before the first frame.
    goal->GetGameObject().SetActive(false);
    world.RunFrame(Frame);
    EXPECT_EQ(brain->LiveCamera(), pregame);

    goal->GetGameObject().SetActive(true);
    world.RunFrame(Frame);
    EXPECT_EQ(brain->LiveCamera(), goal);
    ExpectNear(rig->GetTransform().Position(), {3, 0, 0});

    // Off and on again with no frame between still makes it the newest, so the order is kept when
    // a view is switched, not when the brain looks.
    pregame->GetGameObject().SetActive(false);
    pregame->GetGameObject().SetActive(true);
    world.RunFrame(Frame);
    EXPECT_EQ(brain->LiveCamera(), pregame);
}

TEST_F(CameraRigTest, AViewFollowsAndLooksAtItsTargets) {
    GameObject* target = world.CreateObject("Goal");
    target->GetTransform().SetPosition({5, 0, 20});
    VirtualCamera* view = MakeView("View", 10, {0, 0, 0});
    view->SetFollow(&target->GetTransform());
    view->SetLookAt(&target->GetTransform());
    view->SetFollowOffset({0, 3, -10});
    world.RunFrame(Frame);
    // Target plus offset: (5, 0, 20) + (0, 3, -10) = (5, 3, 10). From there the target lies along
    // (0, -3, 10), the direction checked next.
    ExpectNear(rig->GetTransform().Position(), {5, 3, 10});
    ExpectNear(rig->GetTransform().ForwardAxis(), glm::normalize(glm::vec3(0, -3, 10)));
    EXPECT_GT(rig->GetTransform().UpAxis().y, 0.9f) << "world up stays up";

    target->GetTransform().SetPosition({-5, 0, 40});
    world.RunFrame(Frame);
    ExpectNear(rig->GetTransform().Position(), {-5, 3, 30});

    // Look-at only: the view keeps its own position and turns to the target.
    view->SetFollow(nullptr);
    // The rig returns to (0, 0, 0), where the view was made: following never wrote to the view's
    // own transform, and the offset does not count without a target to follow.
    world.RunFrame(Frame);
    ExpectNear(rig->GetTransform().Position(), {0, 0, 0});
    ExpectNear(rig->GetTransform().ForwardAxis(), glm::normalize(glm::vec3(-5, 0, 40)));

    // Neither: the view's own pose.
    view->SetLookAt(nullptr);
    view->GetTransform().SetLocalEulerAngles({0, 90, 0});
    world.RunFrame(Frame);
    // A view at rest looks along +Z, so a turn of 90 degrees about y faces +X.
    ExpectNear(rig->GetTransform().ForwardAxis(), {1, 0, 0});
}

TEST_F(CameraRigTest, TheLiveViewSetsTheLens) {
    // Only the lens numbers are checked here. Both are copied, although a projection uses just one
    // of them.
    camera->SetOrthographic(true);
    VirtualCamera* view = MakeView("View", 10, {0, 0, 0});
    view->SetOrthographicSize(7.111f);
    view->SetFieldOfView(40.0f);
    world.RunFrame(Frame);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 7.111f);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 40.0f);
}

TEST_F(CameraRigTest, SwitchingBetweenAPerspectiveAndAnOrthographicViewSwitchesTheProjection) {
    VirtualCamera* play = MakeView("Play", 10, {0, 0, 0});
    play->SetFieldOfView(40.0f);
    VirtualCamera* goal = MakeView("Goal", 10, {0, 0, 0});
    goal->SetOrthographic(true);
    goal->SetOrthographicSize(6.0f);
    goal->GetGameObject().SetActive(false);
    EXPECT_FALSE(play->Orthographic()) << "a view is perspective unless set otherwise";

    // Two points the same height above the axis, one twice as far: a perspective view shows the
    // far one lower on the screen, an orthographic one at the same height.
    const auto screenY = [&](float distance) { return camera->WorldToScreenPoint({0.0f, 2.0f, distance}).y; };
    struct Step {
        VirtualCamera* on;
        VirtualCamera* off;
        bool orthographic;
    };
    // The third step goes back to the first view, so a projection that could be switched to
    // orthographic but not back would fail there.
    for (const Step& step : {Step{play, goal, false}, Step{goal, play, true}, Step{play, goal, false}}) {
        SCOPED_TRACE(step.on->GetGameObject().Name());
        step.off->GetGameObject().SetActive(false);
        step.on->GetGameObject().SetActive(true);
        world.RunFrame(Frame);
        EXPECT_EQ(camera->Orthographic(), step.orthographic);
        if (step.orthographic) {
            EXPECT_FLOAT_EQ(camera->OrthographicSize(), 6.0f);
            EXPECT_NEAR(screenY(10.0f), screenY(20.0f), 1e-3f);
            // 960 + 960 * 2 / 6 = 1280 pixels.
            EXPECT_NEAR(screenY(10.0f), 960.0f + 960.0f * 2.0f / 6.0f, 1e-2f) << "2 units up of a 6-unit half height";
        } else {
            EXPECT_FLOAT_EQ(camera->FieldOfView(), 40.0f);
            // With a 40 degree field of view the half height is about 3.64 units at distance 10
            // and twice that at 20, so the points stand roughly 528 and 264 pixels above the
            // middle.
            EXPECT_GT(screenY(10.0f), screenY(20.0f) + 10.0f);
        }
    }

    // A copy of the view keeps its lens.
    GameObject* copy = world.Clone(goal->GetGameObject());
    // The original is switched off at this point, and its copy still carries the setting.
    EXPECT_TRUE(copy->GetComponent<VirtualCamera>()->Orthographic());
}

TEST_F(CameraRigTest, AShakeOnTheCameraAddsToTheRigPose) {
    // Like a shake: an end-of-frame routine that writes the main camera's local position.
    struct Shaker : Component {
        glm::vec3 offset{0.0f};
        void OnStart() override { StartRoutine(CoShake()); }
        // Writes once a frame, after the wait, and reads `offset` each time, so the test can
        // change it while the routine runs. The wait inside the loop is what hands control back;
        // without it the frame would never end. A main camera must exist, as the result is used
        // unchecked.
        Routine CoShake() {
            while (true) {
                co_await EndOfFrame{};
                Camera::Main(GetWorld())->GetTransform().SetLocalPosition(offset);
            }
        }
    };
    VirtualCamera* view = MakeView("View", 10, {0, 10, -20});
    view->GetTransform().SetLocalEulerAngles({0, 90, 0});  // local right is world -Z
    auto* shaker = world.CreateObject("Shaker")->AddComponent<Shaker>();
    shaker->offset = {0.5f, 0.25f, 0.0f};
    world.RunFrames(3, Frame);

    // Compared exactly, since the value is stored as given and nothing else writes to it.
    EXPECT_EQ(camera->GetTransform().LocalPosition(), glm::vec3(0.5f, 0.25f, 0.0f)) << "the brain leaves it alone";
    ExpectNear(rig->GetTransform().Position(), {0, 10, -20});
    // The offset turns with the rig: 0.5 to the right becomes -0.5 in z, from -20 to -20.5, and
    // 0.25 up lifts y from 10 to 10.25.
    ExpectNear(camera->GetTransform().Position(), {0, 10.25f, -20.5f});

    shaker->offset = glm::vec3(0.0f);
    view->GetTransform().SetPosition({4, 10, -20});
    world.RunFrames(2, Frame);
    ExpectNear(camera->GetTransform().Position(), {4, 10, -20}, 1e-4f, "back at the rig's pose once the shake ends");
}

TEST_F(CameraRigTest, AClonedViewFollowsItsOwnCopyOfATargetInsideItsTemplate) {
    GameObject* prefab = world.CreateTemplate("ViewTemplate");
    auto* view = prefab->AddComponent<VirtualCamera>();
    // Made as a child of the template, so it is copied along with it; `outside` below is not.
    GameObject* anchor = world.CreateObject("Anchor", prefab);
    anchor->GetTransform().SetLocalPosition({0, 0, 5});
    GameObject* outside = world.CreateObject("Outside");
    view->SetFollow(&anchor->GetTransform());
    view->SetLookAt(&outside->GetTransform());

    GameObject* copy = world.Clone(*prefab);
    copy->GetTransform().SetPosition({100, 0, 0});
    auto* copied = copy->GetComponent<VirtualCamera>();
    ASSERT_NE(copied, nullptr);
    // The clone's target must be its own child and not the template's anchor, or moving the copy
    // would leave its view behind.
    EXPECT_EQ(copied->Follow(), copy->GetTransform().Child(0));
    EXPECT_EQ(copied->LookAt(), &outside->GetTransform()) << "references outside the template stay";
    EXPECT_EQ(copied->Priority(), view->Priority());
    world.RunFrame(Frame);
    EXPECT_EQ(brain->LiveCamera(), copied) << "the template itself is never switched on";
    // The copy stands at x = 100 and its anchor 5 further along z, which gives (100, 0, 5) before
    // the offset is added. The template's own anchor would give x = 0.
    ExpectNear(rig->GetTransform().Position(), glm::vec3(100, 0, 5) + copied->FollowOffset());
}

}  // namespace
