// The pre-game start button on the real scene: a press on it goes to the button, never to the
// swipe that the same touch would otherwise be.

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/UI/Button.h"
#include "Engine/UI/UIRect.h"
#include "Game/Flow/GameStates.h"
#include "Game/UI/GameUI.h"
#include "tests/Support/FlowTestSupport.h"

namespace {

using Engine::TouchPhase;

class StartButtonTest : public FlowTesting::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        LoadGame({{FlowTesting::Spawn{}}});  // the only enemy never comes
        subscription = GameUI().StartLevelClick().Subscribe([this](glm::vec2 at) { presses.push_back(at); });
    }

    Game::GameUI& GameUI() { return Required(World().Services().Resolve<Game::GameUI>(), "game UI"); }
    Engine::Button& StartButton() { return Required(GameUI()._startLevelButton, "start button"); }
    glm::vec2 ButtonCentre() {
        return Required(StartButton().GetGameObject().GetComponent<Engine::UIRect>(), "start button rect")
            .ScreenRect()
            .Center();
    }

    // Down on the point, a drag far to the right (a confirming swipe from there), up; then the
    // frames that a confirm's animation would take.
    void SwipeRightFrom(glm::vec2 from) {
        for (const auto& [phase, x] : {std::pair{TouchPhase::Began, from.x}, std::pair{TouchPhase::Moved, 1070.0f},
                                       std::pair{TouchPhase::Ended, 1070.0f}}) {
            World().Input().QueueTouch(Finger, phase, {x, from.y});
            RunFrames(1);
        }
        RunFrames(120);
    }

    std::vector<glm::vec2> presses;
    Engine::Subscription subscription;
};

TEST_F(StartButtonTest, APressOnTheStartButtonDoesNotAlsoBeginASwipe) {
    StartButton().GetGameObject().SetActive(true);
    const glm::vec2 centre = ButtonCentre();

    SwipeRightFrom(centre);

    EXPECT_EQ(presses, std::vector<glm::vec2>{centre});
    EXPECT_EQ(Shots(true), 0);
    EXPECT_FLOAT_EQ(Front().CurrentYaw(), 0.0f);
    EXPECT_FALSE(StartButton().IsPressed());
    EXPECT_NE(CurrentStateAs<Game::PlayerInputGameState>(), nullptr);
}

TEST_F(StartButtonTest, WhileTheButtonIsHiddenTheSameTouchIsASwipe) {
    ASSERT_FALSE(StartButton().GetGameObject().ActiveInHierarchy());  // as the scene is built

    SwipeRightFrom(ButtonCentre());

    EXPECT_TRUE(presses.empty());
    EXPECT_EQ(Shots(true), 1);
}

}  // namespace
