// The prototype showcase played to the end through the game's touch input: every item of the
// row swiped into the bin of its colour, swipes after the end changing nothing on screen, and a
// new row on the button.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "App/Showcases/Showcase.h"
#include "Engine/Camera/MeshRenderer.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRect.h"
#include "Game/Conveyor/PrototypeSortableObject.h"
#include "Game/Conveyor/PrototypeSortableQueue.h"
#include "Game/Data/GameParameter.h"
#include "Game/Flow/GameScene.h"
#include "Game/Flow/GameStates.h"
#include "Game/Flow/GameManager.h"
#include "Sdk/Core/SdkRuntime.h"
#include "tests/Support/RunUntil.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

using Game::PrototypeSortableObject;
using Game::PrototypeSortableQueue;

constexpr float Frame = 1.0f / 60.0f;
constexpr glm::vec2 SwipeStart{540.0f, 800.0f};

class PrototypeShowcaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        Sdk::Runtime::ResetProcessForTests();
        ASSERT_TRUE(Game::Data::GameParameter::Load());
        _world = std::make_unique<Engine::World>();
        _world->GetScreen().SetSize(1080, 1920);
        Engine::SceneManager::Of(*_world).Register(Game::GameScene::BuildIndex, "Showcase prototype",
                                                   App::Showcases::BuildPrototypeShowcase);
        ASSERT_TRUE(Engine::SceneManager::Of(*_world).LoadScene(Game::GameScene::BuildIndex));
        ASSERT_TRUE(RunUntilWaitingForASwipe());
    }
    void TearDown() override {
        _world.reset();
        Game::Data::GameParameter::Reset();
        Sdk::Runtime::ResetProcessForTests();
    }

    PrototypeSortableQueue& Queue() const { return *_world->FindObject("Row")->GetComponent<PrototypeSortableQueue>(); }
    PrototypeSortableObject& Item(int index) const {
        return *static_cast<PrototypeSortableObject*>(Queue()._objects.at(static_cast<std::size_t>(index)));
    }
    std::string Counter() const { return _world->FindObject("Counter")->GetComponent<Engine::Text>()->GetText(); }
    bool RunUntilWaitingForASwipe() {
        return Testing::RunUntil(
            *_world,
            [this] {
                auto* manager = _world->FindObject("GameManager")->GetComponent<Game::GameManager>();
                return dynamic_cast<Game::PlayerInputGameState*>(manager->CurrentState()) != nullptr;
            },
            5.0f, Frame);
    }

    // Down, two moves, up, a frame each, through the game's touch input; then until the game
    // waits for the next swipe.
    void Swipe(bool right) {
        const float to = SwipeStart.x + (right ? 400.0f : -400.0f);
        for (const auto& [phase, x] : {std::pair{Engine::TouchPhase::Began, SwipeStart.x},
                                       std::pair{Engine::TouchPhase::Moved, (SwipeStart.x + to) * 0.5f},
                                       std::pair{Engine::TouchPhase::Moved, to}, std::pair{Engine::TouchPhase::Ended, to}}) {
            _world->Input().QueueTouch(1, phase, {x, SwipeStart.y});
            _world->RunFrame(Frame);
        }
        ASSERT_TRUE(RunUntilWaitingForASwipe());
        _world->RunFrames(30, Frame);  // the sorted item settles in its bin
    }

    Testing::TempDataDirectory _data;
    std::unique_ptr<Engine::World> _world;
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
    EXPECT_EQ(_world->FindObject("Matching")->GetComponent<Engine::Text>()->GetText(),
              "12 of 12 in the bin of their colour");
    EXPECT_NE(_world->FindObject("NewRow"), nullptr);
}

TEST_F(PrototypeShowcaseTest, SwipesAfterTheEndMoveNothingAndANewRowStartsAgain) {
    for (int i = 0; i < 12; ++i) Swipe(i % 2 == 0);
    const glm::vec3 last = Item(11)._colorSprite->GetTransform().Position();
    const glm::vec3 first = Item(0)._colorSprite->GetTransform().Position();

    Swipe(true);
    Swipe(false);
    // A swipe that is let go early springs the (empty) pivot back.
    _world->Input().QueueTouch(1, Engine::TouchPhase::Began, SwipeStart);
    _world->RunFrame(Frame);
    _world->Input().QueueTouch(1, Engine::TouchPhase::Moved, SwipeStart + glm::vec2(60.0f, 0.0f));
    _world->RunFrame(Frame);
    _world->Input().QueueTouch(1, Engine::TouchPhase::Ended, SwipeStart + glm::vec2(60.0f, 0.0f));
    _world->RunFrame(Frame);
    ASSERT_TRUE(RunUntilWaitingForASwipe());

    EXPECT_EQ(Queue().ActiveIndex(), 12);
    EXPECT_EQ(Counter(), "all sorted");
    EXPECT_EQ(Item(11)._colorSprite->GetTransform().Position(), last);
    EXPECT_EQ(Item(0)._colorSprite->GetTransform().Position(), first);

    const glm::vec2 button = _world->FindObject("NewRow")->GetComponent<Engine::UIRect>()->ScreenRect().Center();
    _world->Input().QueueTouch(1, Engine::TouchPhase::Began, button);
    _world->RunFrame(Frame);
    _world->Input().QueueTouch(1, Engine::TouchPhase::Ended, button);
    _world->RunFrames(3, Frame);
    ASSERT_TRUE(RunUntilWaitingForASwipe());
    EXPECT_EQ(Queue().ActiveIndex(), 0);
    EXPECT_EQ(Counter(), "sorted 0 / 12");
    EXPECT_EQ(_world->FindObject("NewRow"), nullptr);
}

}  // namespace
