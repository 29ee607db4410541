// Pointer input over the whole screen: the full-screen raycaster on the interface's event
// system, driven by real mouse events through the event pump, and the pointer tracker fed from
// it the way a receiver would.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Camera/Camera.h"
#include "Engine/Core/World.h"
#include "Engine/UI/PointerHandlers.h"
#include "Engine/UI/Raycaster.h"
#include "Engine/UI/UiEventSystem.h"
#include "Framework/Input/FullScreenInputHandler.h"
#include "Framework/Input/PointerState.h"
#include "tests/Framework/Input/PointerScreen.h"

namespace {

using Ostrel::FullScreenInputHandler;
using Ostrel::PointerState;
using PointerTesting::PointerScreen;

// A receiver as a game would write one: it hears the pointer events the handler routes to its
// object and keeps a PointerState from them, taking the positions over once per frame.
class Receiver : public Engine::Component,
                 public Engine::IPointerDownHandler,
                 public Engine::IPointerUpHandler,
                 public Engine::IPointerClickHandler,
                 public Engine::IDragHandler {
public:
    // Must be set before the first frame, since both the press and the late update dereference it.
    FullScreenInputHandler* handler = nullptr;
    PointerState state;
    std::vector<std::string> heard;
    std::vector<glm::vec2> deltas;  // of each frame, while down

    void OnPointerDown(const Engine::PointerEventData& data) override {
        heard.push_back("down");
        // Takes the positions from the handler and not from the event: the raycast that found this
        // object has already stored them there.
        state.OnDown(data.pointerId, handler->ScreenPosition(), handler->NormalizedScreenPosition());
    }
    void OnPointerUp(const Engine::PointerEventData& data) override {
        heard.push_back("up");
        state.OnUp(data.pointerId);
    }
    void OnPointerClick(const Engine::PointerEventData&) override { heard.push_back("click"); }
    void OnDrag(const Engine::PointerEventData&) override { heard.push_back("drag"); }

protected:
    void OnLateUpdate() override {
        // Runs after the frame's pointer events, so a press has already set its start position and
        // the delta of that frame comes out as zero.
        state.UpdatePositions(*handler);
        // AnyDown being true means the list has at least one pointer, which makes front() valid.
        if (state.AnyDown()) deltas.push_back(state.GetPointers().front()->ScreenPositionDelta());
    }
};

class PointerInputTest : public ::testing::Test {
protected:
    // The default portrait screen makes 1080 the shorter side, which the normalized positions are
    // divided by.
    explicit PointerInputTest(int width = 1080, int height = 1920) : screen(width, height) {
        Engine::World& world = screen.world;
        Engine::GameObject* cameraObject = world.CreateObject("Camera");
        // With the camera at z = -10 and the handler's distance of 5, hits are expected at z = -5
        // and at the camera's height of 2.
        cameraObject->GetTransform().SetLocalPosition({0.0f, 2.0f, -10.0f});
        camera = cameraObject->AddComponent<Engine::Camera>();
        Engine::GameObject* target = world.CreateObject("Receiver");
        receiver = target->AddComponent<Receiver>();
        handler = world.CreateObject("Input")->AddComponent<FullScreenInputHandler>();
        handler->attachedCamera = camera;
        // The handler sits on its own object and routes hits to this one, so the receiver needs no
        // raycaster itself.
        handler->receiver = target;
        handler->distanceFromCamera = 5.0f;
        receiver->handler = handler;
    }

    PointerScreen screen;
    Engine::Camera* camera = nullptr;
    Receiver* receiver = nullptr;
    FullScreenInputHandler* handler = nullptr;
};

TEST_F(PointerInputTest, TheReceiverHearsEveryPressDragAndLiftWhereverTheFingerIs) {
    // Four frames: the press, a move to the midpoint (550, 920), a move to the end, and the lift.
    // Each move gives one drag.
    screen.Drag({100.0f, 1800.0f}, {1000.0f, 40.0f});

    // The click still follows the lift after a long drag, because the press and the lift both
    // landed on the same object.
    EXPECT_EQ(receiver->heard, (std::vector<std::string>{"down", "drag", "drag", "up", "click"}));
    const std::vector<Engine::RaycastResult>& hits = Engine::UiEventSystem::Of(screen.world).LastResults();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject, &receiver->GetGameObject());
    EXPECT_EQ(hits[0].module, handler);
    EXPECT_FLOAT_EQ(hits[0].distance, 5.0f);
    // Five units ahead of the camera, facing it.
    EXPECT_EQ(hits[0].worldPosition, glm::vec3(0.0f, 2.0f, -5.0f));
    // Points back along z towards the camera, which looks down positive z.
    EXPECT_EQ(hits[0].worldNormal, glm::vec3(0.0f, 0.0f, -1.0f));
    EXPECT_EQ(handler->EventCamera(), camera);

    // One pointer, the mouse, with the lift's position.
    ASSERT_EQ(handler->GetPointers().size(), 1u);
    EXPECT_EQ(handler->GetPointers()[0]->Id, Engine::InputSystem::SimulatedFingerId);
    EXPECT_EQ(handler->GetPointers()[0]->ScreenPosition, glm::vec2(1000.0f, 40.0f));
    EXPECT_FALSE(receiver->state.AnyDown());
}

TEST_F(PointerInputTest, AFrameByFrameTrackerSeesNoMovementAtThePressAndThenEachFramesMove) {
    screen.PushPress({200.0f, 300.0f});
    screen.Frame();
    screen.PushMove({260.0f, 340.0f});
    screen.Frame();
    screen.PushRelease({260.0f, 340.0f});
    screen.Frame();

    // The press's frame: the pointer went down where it is, so no delta; then the move.
    ASSERT_EQ(receiver->deltas.size(), 2u);
    EXPECT_EQ(receiver->deltas[0], glm::vec2(0.0f));
    // From (200, 300) to (260, 340).
    EXPECT_EQ(receiver->deltas[1], glm::vec2(60.0f, 40.0f));
}

TEST_F(PointerInputTest, APressAndItsLiftWithinOneFrameBothCount) {
    screen.PushPress({500.0f, 500.0f});
    // No frame runs between the two pushes, so both events reach the world in one pump and neither
    // may swallow the other.
    screen.PushRelease({500.0f, 500.0f});
    screen.Frame();

    EXPECT_EQ(receiver->heard, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(PointerInputTest, PositionsAreNormalizedByTheShorterSideOfTheScreen) {
    screen.Tap({540.0f, 960.0f});

    // Both axes are divided by 1080: 540 / 1080 = 0.5 and 960 / 1080 = 0.8889. The taller axis can
    // therefore go above 1.
    EXPECT_FLOAT_EQ(handler->NormalizedScreenPosition().x, 0.5f);
    EXPECT_NEAR(handler->NormalizedScreenPosition().y, 0.8889f, 1e-4f);
    EXPECT_EQ(handler->ScreenPosition(), glm::vec2(540.0f, 960.0f));
}

TEST_F(PointerInputTest, APointerOutsideTheScreenIsNoHitAndLeavesThePositionsAlone) {
    // Leaves a known position and a single pointer, against which the misses below are compared.
    screen.Tap({300.0f, 400.0f});
    struct Case {
        glm::vec2 position;
        bool hit;
    };
    // The lower edges belong to the screen and the upper ones do not: x = 1080 misses while 1079.5
    // hits. The hit has to come last, because it overwrites the position that the misses expect to
    // find unchanged.
    for (const Case& c : {Case{{1080.0f, 10.0f}, false}, Case{{10.0f, 1920.0f}, false}, Case{{-1.0f, 10.0f}, false},
                          Case{{10.0f, -0.5f}, false}, Case{{1079.5f, 1919.5f}, true}}) {
        SCOPED_TRACE(testing::Message() << c.position.x << ", " << c.position.y);
        Engine::PointerEventData data;
        // An id not used by the tap, so a pointer wrongly made for a miss would raise the count to
        // two.
        data.pointerId = 7;
        data.position = c.position;
        // Two entries are there beforehand to show that the raycast appends and does not clear or
        // replace the list.
        std::vector<Engine::RaycastResult> results(2);
        handler->Raycast(data, results);

        ASSERT_EQ(results.size(), c.hit ? 3u : 2u);
        if (c.hit) {
            EXPECT_EQ(results[2].index, 2) << "numbered after the results before it";
            EXPECT_EQ(handler->ScreenPosition(), c.position);
        } else {
            EXPECT_EQ(handler->ScreenPosition(), glm::vec2(300.0f, 400.0f));
            EXPECT_EQ(handler->GetPointers().size(), 1u) << "no pointer is made for it";
        }
    }
}

// A raycaster that reports one object over the whole screen, drawn above the others.
class Overlay : public Engine::Raycaster {
public:
    Engine::GameObject* target = nullptr;
    void Raycast(const Engine::PointerEventData&, std::vector<Engine::RaycastResult>& results) override {
        Engine::RaycastResult hit;
        hit.gameObject = target;
        hit.module = this;
        hit.sortingOrder = 1;
        // Far behind the full-screen hit at 5, so the overlay can win only by its sorting order
        // and not by being nearer.
        hit.distance = 100.0f;
        hit.index = static_cast<int>(results.size());
        results.push_back(hit);
    }
};

TEST_F(PointerInputTest, TheTopmostHitTakesThePress) {
    auto* overlay = screen.world.CreateObject("Overlay")->AddComponent<Overlay>();
    Engine::GameObject* card = screen.world.CreateObject("Card");
    auto* cardReceiver = card->AddComponent<Receiver>();
    // The card's receiver reads its positions from the same handler, which is still raycast
    // although its hit loses.
    cardReceiver->handler = handler;
    overlay->target = card;

    screen.Tap({300.0f, 300.0f});
    EXPECT_EQ(cardReceiver->heard, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_TRUE(receiver->heard.empty()) << "under the overlay, though nearer";

    // Without the overlay the full-screen receiver has the pointer again.
    overlay->SetEnabled(false);
    screen.Tap({300.0f, 300.0f});
    EXPECT_EQ(receiver->heard, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(PointerInputTest, AReceiverDestroyedWhileHeldIsLetGoOf) {
    screen.PushPress({300.0f, 300.0f});
    screen.Frame();
    // The scene takes its receiver away mid-press.
    screen.world.Destroy(&receiver->GetGameObject());
    // The handler keeps a plain pointer to its receiver, so it has to be cleared along with the
    // object or the next raycast would use a destroyed one.
    handler->receiver = nullptr;
    screen.Frame();
    screen.PushMove({320.0f, 300.0f});
    screen.PushRelease({320.0f, 300.0f});
    screen.Frame();

    EXPECT_TRUE(Engine::UiEventSystem::Of(screen.world).LastResults().empty()) << "no receiver, no hit";
    // The move to x = 320 was not taken over, since a raycast without a receiver stores no
    // position.
    EXPECT_EQ(handler->ScreenPosition(), glm::vec2(300.0f, 300.0f));
}

TEST(PointerState, APointerFirstMetByUpdatePositionsComesFromTheOrigin) {
    PointerScreen screen(1080, 1920);
    auto* handler = screen.world.CreateObject("Input")->AddComponent<FullScreenInputHandler>();
    handler->receiver = screen.world.CreateObject("Receiver");
    // Gives the handler one pointer at (300, 400), although nothing has told the tracker below
    // about a press.
    screen.Tap({300.0f, 400.0f});

    PointerState state;
    // The tracker makes the missing pointer at the origin and then moves it, so the whole position
    // shows up as its first delta.
    state.UpdatePositions(*handler);
    ASSERT_EQ(state.GetPointers().size(), 1u);
    const Ostrel::IPointer& pointer = *state.GetPointers()[0];
    EXPECT_EQ(pointer.PrevScreenPosition(), glm::vec2(0.0f));
    EXPECT_EQ(pointer.ScreenPositionDelta(), glm::vec2(300.0f, 400.0f));
    EXPECT_EQ(pointer.NormalizedScreenPositionDelta(), glm::vec2(300.0f, 400.0f) / 1080.0f);
    EXPECT_FALSE(pointer.Down()) << "positions never press a pointer";

    // A press sets the previous and the current position alike, so no jump from (300, 400) to (10,
    // 20) is reported.
    state.OnDown(Engine::InputSystem::SimulatedFingerId, {10.0f, 20.0f}, {0.1f, 0.2f});
    EXPECT_TRUE(state.AnyDown());
    EXPECT_EQ(pointer.ScreenPositionDelta(), glm::vec2(0.0f));
    EXPECT_EQ(pointer.NormalizedScreenPositionDelta(), glm::vec2(0.0f));
    state.UpdatePositions(*handler);
    // The handler still holds (300, 400), so the delta is measured from the pressed position: 300
    // - 10 and 400 - 20.
    EXPECT_EQ(pointer.ScreenPositionDelta(), glm::vec2(290.0f, 380.0f));
    EXPECT_TRUE(pointer.Down());
    state.OnUp(Engine::InputSystem::SimulatedFingerId);
    EXPECT_FALSE(state.AnyDown());
}

TEST(PointerState, LiftingAPointerNeverSeenMakesItUp) {
    PointerState state;
    // No press came before, so the tracker adds the pointer itself, lifted and at the origin,
    // instead of failing.
    state.OnUp(4);
    ASSERT_EQ(state.GetPointers().size(), 1u);
    EXPECT_FALSE(state.GetPointers()[0]->Down());
    EXPECT_EQ(state.GetPointers()[0]->ScreenPosition(), glm::vec2(0.0f));
}

}  // namespace
