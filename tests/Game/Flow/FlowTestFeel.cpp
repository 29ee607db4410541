// How a swipe feels on the real scene, through the real touch input (one event a frame, as in
// FlowTestSwipe): how far the front bullet has turned when the swipe would count, how soon the
// shot follows the lift, how long a cancel springs back, which cannon is lit while the finger is
// down, and the swipe hint of the first level.

#include <cmath>
#include <ostream>

#include <gtest/gtest.h>

#include "Engine/Camera/Camera.h"
#include "Engine/UI/UIRect.h"
#include "Framework/Debug/DebugMenuBase.h"
#include "Framework/System/SystemService.h"
#include "Game/Combat/CannonLook.h"
#include "Game/Flow/GameStates.h"
#include "Game/UI/GameUI.h"
#include "Game/UI/SwipeHint.h"
#include "tests/Support/FlowTestSupport.h"

namespace {

using Engine::TouchPhase;
using Game::PlayerInputGameState;
using Game::Object::CannonLook;

// One level whose only enemy never comes, so nothing but the swipes happens.
const std::vector<std::vector<FlowTesting::Spawn>> QuietLevel = {{FlowTesting::Spawn{}}};

enum class Fires { Right, Left, Nothing };

// On the 1080-pixel screen the slide width is the distance to the farther edge (880 from
// x = 200, 900 from x = 900), and a release at 0.35 of it confirms: 200 -> 508 is exactly the
// threshold to the right, 200 -> 507 a pixel short of it.
struct Drag {
    const char* name;
    float fromX;
    float toX;
    Fires fires;
};

void PrintTo(const Drag& drag, std::ostream* os) { *os << drag.name; }

class FeelTest : public FlowTesting::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        LoadGame(QuietLevel);
        ASSERT_EQ(World().GetScreen().Width(), 1080);
    }

    CannonLook& Look(bool right) {
        return Required(Cannon(right).GetGameObject().GetComponent<CannonLook>(), "cannon look");
    }
    Fires Lit() {
        const bool left = Look(false).IsArmed();
        const bool right = Look(true).IsArmed();
        EXPECT_FALSE(left && right) << "both cannons lit";
        return right ? Fires::Right : left ? Fires::Left : Fires::Nothing;
    }
    bool WaitForInput() {
        return RunUntil([this] { return CurrentStateAs<PlayerInputGameState>() != nullptr; }, 3.0f);
    }
    // Frames after the one that reads the lift until the one in which the cannon fires.
    int FramesFromLiftToShot(bool right) {
        const int before = Shots(right);
        Touch(TouchPhase::Ended, _lastX);
        int frames = 0;
        while (Shots(right) == before && frames < 120) {
            RunFrames(1);
            ++frames;
        }
        return frames;
    }
    void Press(float fromX, float toX) {
        Touch(TouchPhase::Began, fromX);
        Touch(TouchPhase::Moved, toX);
        _lastX = toX;
    }

    float _lastX = 0.0f;
};

const Drag Drags[] = {
    {"ThresholdRight", 200, 508, Fires::Right}, {"ThresholdLeft", 900, 585, Fires::Left},
    {"FullRight", 200, 1079, Fires::Right},     {"FullLeft", 900, 0, Fires::Left},
    {"APixelShortRight", 200, 507, Fires::Nothing}, {"APixelShortLeft", 900, 586, Fires::Nothing},
    {"Nudge", 540, 560, Fires::Nothing},
};
const auto DragName = [](const ::testing::TestParamInfo<Drag>& info) { return std::string(info.param.name); };

class FeelDragTest : public FeelTest, public ::testing::WithParamInterface<Drag> {};
INSTANTIATE_TEST_SUITE_P(Drags, FeelDragTest, ::testing::ValuesIn(Drags), DragName);

// The drags that count.
class FeelShotTest : public FeelTest, public ::testing::WithParamInterface<Drag> {};
INSTANTIATE_TEST_SUITE_P(Drags, FeelShotTest, ::testing::ValuesIn(Drags, Drags + 4), DragName);

// While the finger is still down, the lit cannon is the one the release fires, to the pixel.
TEST_P(FeelDragTest, TheCannonLitWhileTheFingerIsDownIsTheOneTheReleaseFires) {
    const Drag drag = GetParam();
    EXPECT_EQ(Lit(), Fires::Nothing) << "nothing is lit before the finger goes down";
    Press(drag.fromX, drag.toX);
    EXPECT_EQ(Lit(), drag.fires);
    const Engine::Transform* marker = Cannon(true).GetTransform().Find("ArmedMarker");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->Owner().ActiveSelf(), drag.fires == Fires::Right) << "its pad glows";

    Touch(TouchPhase::Ended, drag.toX);
    EXPECT_EQ(Lit(), drag.fires) << "through the exit swing";
    ASSERT_TRUE(WaitForInput());
    EXPECT_EQ(Shots(true), drag.fires == Fires::Right ? 1 : 0);
    EXPECT_EQ(Shots(false), drag.fires == Fires::Left ? 1 : 0);
    // The shot comes at the end of a frame; the frame after it shows the next bullet at rest.
    RunFrames(1);
    EXPECT_EQ(Lit(), Fires::Nothing);
}

// The bullet follows the finger from its first pixel and has turned at least 15 degrees, towards
// the side, where the swipe starts to count; the shot then comes within 6 frames (0.1 s) of the lift.
TEST_P(FeelShotTest, ASwipeThatCountsShowsItAndFiresWithinSixFramesOfTheLift) {
    const Drag drag = GetParam();
    const bool right = drag.fires == Fires::Right;
    Touch(TouchPhase::Began, drag.fromX);
    Touch(TouchPhase::Moved, drag.fromX + (right ? 1.0f : -1.0f));
    EXPECT_GT(std::abs(Front().CurrentYaw()), 0.02f) << "the first pixel of travel turns the bullet already";
    Press(drag.fromX, drag.toX);
    const float yaw = Front().CurrentYaw();
    EXPECT_GE(std::abs(yaw), 15.0f);
    EXPECT_EQ(yaw > 0.0f, right) << "the nose turns towards the side the finger goes";

    EXPECT_LE(FramesFromLiftToShot(right), 6);
}

TEST_F(FeelTest, ACancelFromJustShortOfTheThresholdSpringsBackInAboutAThirdOfASecond) {
    Press(200.0f, 507.0f);
    Touch(TouchPhase::Ended, 507.0f);
    ASSERT_NE(CurrentStateAs<Game::CancelInputGameState>(), nullptr);
    const double lift = Now();
    ASSERT_TRUE(WaitForInput());
    const double seconds = Now() - lift;
    EXPECT_GE(seconds, 0.25);
    EXPECT_LE(seconds, 0.35);
    EXPECT_FLOAT_EQ(Front().CurrentYaw(), 0.0f);
}

// ---- The swipe hint ----

class SwipeHintTest : public FlowTesting::GameSceneTest {
protected:
    Game::UI::SwipeHint& Hint() {
        Game::GameUI& hud = Required(World().Services().Resolve<Game::GameUI>(), "HUD");
        Engine::GameObject& tutorial = Required(hud.TutorialObject(), "tutorial object");
        return Required(tutorial.GetComponent<Game::UI::SwipeHint>(), "swipe hint");
    }
    bool Showing() { return Hint().IsShowing() && Hint().GetGameObject().ActiveInHierarchy(); }
};

TEST_F(SwipeHintTest, OnTheFirstLevelItShowsOnTheFrontBulletUntilTheFirstConfirmedSwipe) {
    LoadGame(QuietLevel);
    RunFrames(30);
    ASSERT_TRUE(Showing());
    const Engine::Camera& camera = Required(Engine::Camera::Main(World()), "camera");
    const glm::vec3 bullet = camera.WorldToScreenPoint(Front().GetTransform().Position());
    const glm::vec2 hand = Hint()._hand->ScreenPosition();
    const float travel = std::abs(hand.x - bullet.x);
    EXPECT_NEAR(hand.y, bullet.y, 1.0f) << "the fingertip is on the bullet's row";
    EXPECT_LE(travel, 0.35f * static_cast<float>(World().GetScreen().Width())) << "and no further off it than a stroke";

    Swipe(200.0f, 300.0f);  // a cancel is no confirmed swipe
    ASSERT_TRUE(RunUntil([this] { return CurrentStateAs<PlayerInputGameState>() != nullptr; }, 3.0f));
    EXPECT_TRUE(Showing());

    Swipe(200.0f, 900.0f);
    ASSERT_TRUE(RunUntil([this] { return Shots(true) == 1; }, 1.0f));
    EXPECT_FALSE(Showing());
    RunFrames(120);
    EXPECT_FALSE(Showing());
}

TEST_F(SwipeHintTest, ItIsNeverDrawnOverAFrameworkScreenAndComesBackOnceItHasGone) {
    LoadGame(QuietLevel);
    RunFrames(30);
    ASSERT_TRUE(Showing());
    Engine::GameObject& hand = Hint()._hand->GetGameObject();
    ASSERT_TRUE(hand.ActiveInHierarchy());

    auto& system = Required(World().Services().Resolve<Ostrel::HyperCasual::SystemService>(), "system service");
    system.ShowDebugMenu();
    RunFrames(2);
    EXPECT_FALSE(hand.ActiveInHierarchy()) << "the menu takes every touch: the swipe cannot be made under it";

    system.DebugMenu()->Hide();
    RunFrames(2);
    EXPECT_TRUE(hand.ActiveInHierarchy());
    EXPECT_TRUE(Showing()) << "still waiting for the first swipe";
}

TEST_F(SwipeHintTest, OnAnyOtherLevelItNeverShows) {
    LoadGame({QuietLevel[0], QuietLevel[0]}, 1);
    RunFrames(30);
    EXPECT_FALSE(Showing());
}

}  // namespace
