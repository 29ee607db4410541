/*
 * Queues touch and mouse events and checks what the input system makes of them: when they take
 * effect, which finger becomes the primary touch, which changes are reported and how the mouse
 * plays a finger. Events wait in a queue until an update, so a test queues first, then runs Update
 * or Frame, and then reads the primary touch or the recorder. The recorder shows each report in
 * order, while the primary touch shows just the latest state. The last test covers lifetime
 * instead and owns its input system directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Engine/Input/InputSystem.h"
#include "Engine/Input/TouchRecorder.h"
#include "tests/Support/InputTestSupport.h"

using namespace Engine;

namespace {

class InputSystemTest : public testing::Test {
protected:
    const TouchState& Primary() const { return _world.input.GetTouchscreen().PrimaryTouch(); }

    InputTests::InputWorld _world;
    // Declared after _world because it is built from _world.input, and members are built in order
    // of declaration.
    TouchRecorder _recorder{_world.input};
};

std::vector<TouchPhase> PhasesOf(const std::vector<TouchRecord>& records) {
    std::vector<TouchPhase> phases;
    for (const TouchRecord& record : records) phases.push_back(record.phase);
    return phases;
}

}  // namespace

TEST_F(InputSystemTest, EventsWaitForTheUpdateAndKeepTheTouchHistory) {
    // 0.25 and 0.125 are exact in binary, so the sum 0.375 can be compared for equality below.
    _world.clock.BeginFrame(0.25f);
    _world.input.QueueTouch(7, TouchPhase::Began, {100, 200});
    EXPECT_EQ(Primary().phase, TouchPhase::None);
    _world.Update();
    _world.clock.BeginFrame(0.125f);
    _world.input.QueueTouch(7, TouchPhase::Moved, {130, 190});
    _world.Update();

    EXPECT_EQ(Primary().touchId, 7);
    EXPECT_EQ(Primary().phase, TouchPhase::Moved);
    EXPECT_EQ(Primary().position, glm::vec2(130, 190));
    EXPECT_EQ(Primary().startPosition, glm::vec2(100, 200));
    // Measured from the last position: 130 - 100 = 30 and 190 - 200 = -10.
    EXPECT_EQ(Primary().delta, glm::vec2(30, -10));
    // The start time stays at the Began, although the clock now stands at 0.375.
    EXPECT_DOUBLE_EQ(Primary().startTime, 0.25);
    EXPECT_EQ(_recorder.Records(), (std::vector<TouchRecord>{{0.25, TouchPhase::Began, {100, 200}},
                                                             {0.375, TouchPhase::Moved, {130, 190}}}));
}

TEST_F(InputSystemTest, ThePrimaryTouchIsTheFirstFingerDownUntilItLifts) {
    // Seven events of three fingers go through one update, so the order in the queue alone decides
    // which finger is primary.
    _world.input.QueueTouch(1, TouchPhase::Began, {10, 10});
    _world.input.QueueTouch(2, TouchPhase::Began, {500, 500});
    _world.input.QueueTouch(2, TouchPhase::Moved, {510, 500});
    _world.input.QueueTouch(1, TouchPhase::Moved, {20, 10});
    _world.input.QueueTouch(1, TouchPhase::Ended, {20, 10});
    // Finger 2 is still down, but only a finger going down becomes the primary touch.
    _world.input.QueueTouch(2, TouchPhase::Moved, {520, 500});
    // Finger 1 has ended by now, so this press takes over. Expected are three reports from finger
    // 1 and then this Began, with nothing from finger 2.
    _world.input.QueueTouch(3, TouchPhase::Began, {300, 300});
    _world.Frame();

    EXPECT_EQ(PhasesOf(_recorder.Records()),
              (std::vector{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended, TouchPhase::Began}));
    EXPECT_EQ(Primary().touchId, 3);
    EXPECT_EQ(Primary().position, glm::vec2(300, 300));
}

TEST_F(InputSystemTest, EventsThatChangeNothingAreNotReported) {
    // No finger is down yet, so this move and the end after it have nothing to act on. The later
    // move to (10, 10) repeats the Began position and is dropped too.
    _world.input.QueueTouch(0, TouchPhase::Moved, {10, 10});
    _world.input.QueueTouch(0, TouchPhase::Ended, {10, 10});
    _world.input.QueueTouch(0, TouchPhase::Began, {10, 10});
    _world.input.QueueTouch(0, TouchPhase::Moved, {10, 10});
    _world.Frame();
    EXPECT_EQ(PhasesOf(_recorder.Records()), std::vector{TouchPhase::Began});

    // Held still: stationary once, not every frame.
    _world.Frame();
    // The first idle frame already reported Stationary; this one and the explicitly queued
    // Stationary add nothing.
    _world.Frame();
    _world.input.QueueTouch(0, TouchPhase::Stationary, {10, 10});
    _world.Frame();
    EXPECT_EQ(PhasesOf(_recorder.Records()), (std::vector{TouchPhase::Began, TouchPhase::Stationary}));
}

struct SimulationCase {
    bool simulation;
    std::vector<TouchPhase> phases;
};

class TouchSimulationTest : public testing::TestWithParam<SimulationCase> {};

TEST_P(TouchSimulationTest, MousePlaysThePrimaryTouchOnlyWhenOn) {
    InputTests::InputWorld world;
    TouchRecorder recorder(world.input);
    world.input.SetTouchSimulation(GetParam().simulation);

    world.input.QueueMouseMove({5, 5});  // button up: no touch
    world.input.QueueMouseButton(true, {10, 20});
    world.Frame();
    world.input.QueueMouseMove({60, 20});
    world.Frame();
    world.input.QueueMouseButton(false, {70, 25});
    world.Frame();

    std::vector<TouchPhase> phases;
    for (const TouchRecord& record : recorder.Records()) phases.push_back(record.phase);
    EXPECT_EQ(phases, GetParam().phases);
    if (GetParam().simulation) {
        // The Ended record carries the position of the release, not the last move at (60, 20). The
        // case without simulation has no records, so back() must not be reached there.
        EXPECT_EQ(recorder.Records().back().position, glm::vec2(70, 25));
    }
}

INSTANTIATE_TEST_SUITE_P(OnOff, TouchSimulationTest,
                         testing::Values(SimulationCase{true, {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}},
                                         SimulationCase{false, {}}));

TEST_F(InputSystemTest, TurningSimulationOffWhileTheButtonIsDownCancelsTheTouch) {
    _world.input.SetTouchSimulation(true);
    _world.input.QueueMouseButton(true, {10, 20});
    _world.input.QueueMouseMove({40, 20});
    _world.Frame();
    // The button is still held, so no release will come to end the touch; the next frame must
    // leave it canceled.
    _world.input.SetTouchSimulation(false);
    _world.Frame();

    EXPECT_EQ(Primary().phase, TouchPhase::Canceled);
    EXPECT_FALSE(Primary().IsInProgress());
}

TEST(InputSystemLifetimeTest, AHandlerMayDestroyTheInputSystemMidUpdate) {
    Clock clock;
    // Held by pointer so that the handler can destroy it while Update is still running.
    auto input = std::make_unique<InputSystem>();
    InputAction action("Touch", InputActionType::Value);
    action.AddBinding(InputTests::BindingTo("<Touchscreen>/primaryTouch", "Touch"));
    action.Enable(*input);
    int reports = 0;
    const Subscription destroyer = action.Started().Subscribe([&](const InputActionContext&) {
        ++reports;
        input.reset();
    });
    input->QueueTouch(0, TouchPhase::Began, {1, 1});
    // Still queued when the handler runs for the Began. It must not be delivered after the system
    // is gone, so the count stays at 1.
    input->QueueTouch(0, TouchPhase::Moved, {2, 1});
    input->Update(clock.UnscaledTimeSinceStart());

    EXPECT_EQ(input, nullptr);
    EXPECT_EQ(reports, 1);
    // The action outlives the system it was enabled on, and disabling it then has to work as well.
    action.Disable();
}
