// Swipes on the real scene: touches go in through the input system, one event a frame, and
// come out as slides, confirms and cancels of the conveyor's front bullet.

#include <ostream>

#include <gtest/gtest.h>

#include "Game/Flow/GameStates.h"
#include "tests/Support/FlowTestSupport.h"

namespace {

using Engine::TouchPhase;
using Game::CancelInputGameState;
using Game::ConfirmInputGameState;
using Game::PlayerInputGameState;

// One level whose only enemy never comes, so nothing but the swipes happens.
const std::vector<std::vector<FlowTesting::Spawn>> QuietLevel = {{FlowTesting::Spawn{}}};

class FlowSwipeTest : public FlowTesting::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        LoadGame(QuietLevel);
        ASSERT_EQ(World().GetScreen().Width(), 1080);
    }

    // Runs frames until the machine is back at reading swipes.
    bool WaitForInput() {
        return RunUntil([this] { return CurrentStateAs<PlayerInputGameState>() != nullptr; }, 3.0f);
    }
};

enum class Outcome { ConfirmRight, ConfirmLeft, Cancel };

struct Release {
    float fromX;
    float toX;
    Outcome outcome;
};

void PrintTo(const Release& r, std::ostream* os) {
    const char* outcomes[] = {"confirm right", "confirm left", "cancel"};
    *os << r.fromX << " -> " << r.toX << ": " << outcomes[static_cast<int>(r.outcome)];
}

class FlowReleaseTest : public FlowSwipeTest, public ::testing::WithParamInterface<Release> {};

// The slide width is the distance to the farther screen edge: 880 from x = 200, 900 from
// x = 900, 540 from the middle; a release at 0.35 of it or more confirms.
INSTANTIATE_TEST_SUITE_P(ThresholdsOnA1080PixelScreen, FlowReleaseTest,
                         ::testing::Values(Release{200, 508, Outcome::ConfirmRight},  //
                                           Release{200, 507, Outcome::Cancel},        //
                                           Release{900, 585, Outcome::ConfirmLeft},   //
                                           Release{900, 586, Outcome::Cancel},        //
                                           Release{540, 729, Outcome::ConfirmRight},  //
                                           Release{540, 728, Outcome::Cancel},        //
                                           Release{540, 351, Outcome::ConfirmLeft},   //
                                           Release{200, 100, Outcome::Cancel}));

TEST_P(FlowReleaseTest, TheReleaseConfirmsToTheSideTravelledOrCancels) {
    const Release release = GetParam();
    Game::Object::BulletSortableObject* front = &Front();

    Swipe(release.fromX, release.toX);

    if (release.outcome == Outcome::Cancel) {
        EXPECT_NE(CurrentStateAs<CancelInputGameState>(), nullptr);
    } else {
        ConfirmInputGameState* confirm = CurrentStateAs<ConfirmInputGameState>();
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(confirm->IsConfirmRight(), release.outcome == Outcome::ConfirmRight);
    }

    ASSERT_TRUE(WaitForInput());
    EXPECT_EQ(Shots(true), release.outcome == Outcome::ConfirmRight ? 1 : 0);
    EXPECT_EQ(Shots(false), release.outcome == Outcome::ConfirmLeft ? 1 : 0);
    // A confirm moves the row on by one; a cancel leaves the same bullet in front. Either way
    // the bullet that was swiped is back at rest.
    EXPECT_EQ(&Front() == front, release.outcome == Outcome::Cancel);
    EXPECT_FLOAT_EQ(front->CurrentYaw(), 0.0f);
}

TEST_F(FlowSwipeTest, EveryMoveAfterTheFirstReportSlidesTheFrontBulletByTheTravelOverTheSlideWidth) {
    Game::Object::BulletSortableObject& front = Front();

    // The first report only records where the finger went down: sliding on it would measure
    // from the origin and turn the bullet by hundreds of degrees.
    Touch(TouchPhase::Began, 600.0f);
    EXPECT_FLOAT_EQ(front.CurrentYaw(), 0.0f);
    Touch(TouchPhase::Moved, 700.0f);  // slide width 600
    EXPECT_NEAR(front.CurrentYaw(), front._maxSlideAngle * (100.0f / 600.0f), 1e-4f);
    Touch(TouchPhase::Moved, 300.0f);
    EXPECT_NEAR(front.CurrentYaw(), front._maxSlideAngle * (-300.0f / 600.0f), 1e-4f);
    Touch(TouchPhase::Moved, 0.0f);  // the far edge: a full slide
    EXPECT_NEAR(front.CurrentYaw(), -front._maxSlideAngle, 1e-4f);
    // Holding still reports the touch again, at the same place.
    RunFrames(1);
    EXPECT_NEAR(front.CurrentYaw(), -front._maxSlideAngle, 1e-4f);
    EXPECT_NE(CurrentStateAs<PlayerInputGameState>(), nullptr);
}

TEST_F(FlowSwipeTest, ATouchStartingMidScreenHasHalfTheScreenAsSlideWidth) {
    Touch(TouchPhase::Began, 540.0f);
    Touch(TouchPhase::Moved, 810.0f);
    EXPECT_NEAR(Front().CurrentYaw(), 0.5f * Front()._maxSlideAngle, 1e-4f);  // 270 / 540 = 0.5 of the full slide
    EXPECT_FLOAT_EQ(CurrentStateAs<PlayerInputGameState>()->SlideWidth(), 540.0f);
}

TEST_F(FlowSwipeTest, EachSwipeEndsInAFreshInputStateAndTouchesDuringTheAnimationAreIgnored) {
    Game::Object::BulletSortableObject* first = &Front();
    Swipe(200.0f, 900.0f);
    ASSERT_NE(CurrentStateAs<ConfirmInputGameState>(), nullptr);

    // While the bullet swings off nobody reads the touchscreen: this swipe to the left is lost.
    Swipe(900.0f, 100.0f);
    ASSERT_TRUE(WaitForInput());
    EXPECT_FLOAT_EQ(CurrentStateAs<PlayerInputGameState>()->SlideWidth(), 1.0f);  // not the one that read the swipe
    EXPECT_EQ(Shots(true), 1);
    EXPECT_EQ(Shots(false), 0);
    Game::Object::BulletSortableObject* second = &Front();
    EXPECT_NE(second, first);

    // A short swipe springs back and hands over to a fresh input state too.
    Swipe(200.0f, 300.0f);
    ASSERT_NE(CurrentStateAs<CancelInputGameState>(), nullptr);
    ASSERT_TRUE(WaitForInput());
    EXPECT_FLOAT_EQ(CurrentStateAs<PlayerInputGameState>()->SlideWidth(), 1.0f);
    EXPECT_EQ(&Front(), second);
    EXPECT_FLOAT_EQ(second->CurrentYaw(), 0.0f);

    // And the next swipe is read again.
    Swipe(900.0f, 100.0f);
    ASSERT_TRUE(WaitForInput());
    EXPECT_EQ(Shots(true), 1);
    EXPECT_EQ(Shots(false), 1);
}

TEST_F(FlowSwipeTest, AMouseDragPlaysTheTouchWhereThePlatformTurnsTouchSimulationOn) {
    Engine::InputSystem& input = World().Input();
    EXPECT_FALSE(input.IsTouchSimulationOn()) << "the game leaves the mouse to the platform";
    input.SetTouchSimulation(true);  // as a desktop window does
    input.QueueMouseButton(true, {900.0f, TouchY});
    RunFrames(1);
    input.QueueMouseMove({500.0f, TouchY});
    RunFrames(1);
    input.QueueMouseButton(false, {500.0f, TouchY});
    RunFrames(1);
    ConfirmInputGameState* confirm = CurrentStateAs<ConfirmInputGameState>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(confirm->IsConfirmRight());
}

TEST_F(FlowSwipeTest, AFingerThatWentDownDuringTheAnimationAndLiftsLaterChangesNothing) {
    Swipe(200.0f, 900.0f);
    ASSERT_NE(CurrentStateAs<ConfirmInputGameState>(), nullptr);
    Touch(TouchPhase::Began, 200.0f);
    ASSERT_TRUE(WaitForInput());
    PlayerInputGameState* input = CurrentStateAs<PlayerInputGameState>();
    Game::Object::BulletSortableObject* front = &Front();

    // The new input state dropped the touch in progress; its end alone must not count as a
    // swipe, although it lies far enough to the right to confirm.
    Touch(TouchPhase::Ended, 1000.0f);
    RunFrames(60);
    EXPECT_EQ(CurrentStateAs<PlayerInputGameState>(), input);
    EXPECT_EQ(&Front(), front);
    EXPECT_FLOAT_EQ(front->CurrentYaw(), 0.0f);
    EXPECT_EQ(Shots(true), 1);
}

}  // namespace
