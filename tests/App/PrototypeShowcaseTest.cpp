// The prototype showcase played to the end through the game's touch input: every item of the
// row swiped into the bin of its colour, swipes after the end changing nothing on screen, and a
// new row on the button.

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "Engine/Camera/MeshRenderer.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Text.h"
#include "Game/Conveyor/PrototypeSortableObject.h"
#include "Game/Conveyor/PrototypeSortableQueue.h"
#include "Game/Flow/GameStates.h"
#include "Game/Flow/GameManager.h"
#include "tests/App/ShowcaseTest.h"

namespace {

using Game::PrototypeSortableObject;
using Game::PrototypeSortableQueue;

constexpr glm::vec2 SwipeStart{540.0f, 800.0f};

class PrototypeShowcaseTest : public AppTesting::ShowcaseTest {
protected:
    void SetUp() override {
        // SwipeStart is a point of this screen.
        ASSERT_NO_FATAL_FAILURE(Open("prototype", {.screen = glm::ivec2(1080, 1920)}));
        ASSERT_TRUE(RunUntilWaitingForASwipe());
    }

    PrototypeSortableQueue& Queue() const { return *Object("Row").GetComponent<PrototypeSortableQueue>(); }
    PrototypeSortableObject& Item(int index) const {
        return *static_cast<PrototypeSortableObject*>(Queue()._objects.at(static_cast<std::size_t>(index)));
    }
    std::string Counter() const { return Object("Counter").GetComponent<Engine::Text>()->GetText(); }
    bool RunUntilWaitingForASwipe() {
        return RunUntil(
            [this] {
                auto* manager = Object("GameManager").GetComponent<Game::GameManager>();
                return dynamic_cast<Game::PlayerInputGameState*>(manager->CurrentState()) != nullptr;
            },
            5.0f);
    }

    // Down, two moves, up, a frame each, through the game's touch input; then until the game
    // waits for the next swipe.
    void Swipe(bool right) {
        const float to = SwipeStart.x + (right ? 400.0f : -400.0f);
        for (const auto& [phase, x] : {std::pair{Engine::TouchPhase::Began, SwipeStart.x},
                                       std::pair{Engine::TouchPhase::Moved, (SwipeStart.x + to) * 0.5f},
                                       std::pair{Engine::TouchPhase::Moved, to},
                                       std::pair{Engine::TouchPhase::Ended, to}}) {
            world->Input().QueueTouch(1, phase, {x, SwipeStart.y});
            world->RunFrame(Frame);
        }
        ASSERT_TRUE(RunUntilWaitingForASwipe());
        world->RunFrames(30, Frame);  // the sorted item settles in its bin
    }
};

TEST_F(PrototypeShowcaseTest, AFullRowSwipedIntoItsBinsEndsSorted) {
    const int count = static_cast<int>(Queue()._objects.size());
    ASSERT_EQ(count, 12);
    EXPECT_EQ(Counter(), "sorted 0 / 12");
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(Queue().ActiveIndex(), i);
        const bool right = Item(i)._isRight;
        Swipe(right);
        EXPECT_EQ(Queue().ActiveIndex(), i + 1);
        // In the bin of its side, off the belt.
        const glm::vec3 at = Item(i)._colorSprite->GetTransform().Position();
        EXPECT_EQ(at.x > 1.5f, right) << "item " << i;
        EXPECT_EQ(at.x < -1.5f, !right) << "item " << i;
        if (i + 1 < count) {
            EXPECT_EQ(Counter(), "sorted " + std::to_string(i + 1) + " / 12");
        }
    }
    EXPECT_FALSE(Queue().HasQueuedObjects());
    EXPECT_EQ(Counter(), "all sorted");
    EXPECT_EQ(Object("Matching").GetComponent<Engine::Text>()->GetText(), "12 of 12 in the bin of their colour");
    EXPECT_NE(world->FindObject("NewRow"), nullptr);
}

TEST_F(PrototypeShowcaseTest, SwipesAfterTheEndMoveNothingAndANewRowStartsAgain) {
    for (int i = 0; i < 12; ++i) Swipe(i % 2 == 0);
    const glm::vec3 last = Item(11)._colorSprite->GetTransform().Position();
    const glm::vec3 first = Item(0)._colorSprite->GetTransform().Position();

    Swipe(true);
    Swipe(false);
    // A swipe that is let go early springs the (empty) pivot back.
    world->Input().QueueTouch(1, Engine::TouchPhase::Began, SwipeStart);
    world->RunFrame(Frame);
    world->Input().QueueTouch(1, Engine::TouchPhase::Moved, SwipeStart + glm::vec2(60.0f, 0.0f));
    world->RunFrame(Frame);
    world->Input().QueueTouch(1, Engine::TouchPhase::Ended, SwipeStart + glm::vec2(60.0f, 0.0f));
    world->RunFrame(Frame);
    ASSERT_TRUE(RunUntilWaitingForASwipe());

    EXPECT_EQ(Queue().ActiveIndex(), 12);
    EXPECT_EQ(Counter(), "all sorted");
    EXPECT_EQ(Item(11)._colorSprite->GetTransform().Position(), last);
    EXPECT_EQ(Item(0)._colorSprite->GetTransform().Position(), first);

    Tap("NewRow");
    world->RunFrames(2, Frame);
    ASSERT_TRUE(RunUntilWaitingForASwipe());
    EXPECT_EQ(Queue().ActiveIndex(), 0);
    EXPECT_EQ(Counter(), "sorted 0 / 12");
    EXPECT_EQ(world->FindObject("NewRow"), nullptr);
}

}  // namespace
