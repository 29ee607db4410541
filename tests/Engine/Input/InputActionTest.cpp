/*
 * Checks the callback sequence of input actions: Started, Performed and Canceled, as touches go
 * down, move, rest and lift. Tests queue touch events on an input system and run a frame, at which
 * point the action reports them; an ActionLog turns each callback into text with its phase and
 * position. Reset and Disable cut a touch short and report Canceled at once if one is in progress.
 * Further tests call these from inside handlers, destroy actions or the input system midway, and
 * compare action types and the initial state check.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Input/InputAction.h"
#include "Engine/Input/InputActionAsset.h"
#include "tests/Support/InputTestSupport.h"

using namespace Engine;
using InputTests::ActionLog;
using Entries = std::vector<std::string>;

namespace {

// The game's touch action, enabled on an input system of the test's own.
class TouchActionTest : public testing::Test {
protected:
    // Starts enabled and with no touch down. The log subscribes last, before any frame runs, so it
    // misses no callback.
    TouchActionTest() : _asset(InputActionAsset::FromJson(InputTests::PlayerInputActionJson)) {
        _touch = _asset->FindAction("Player/Touch");
        _touch->Enable(_world.input);
        _log = std::make_unique<ActionLog>(*_touch);
    }

    // Only queues an event for finger 0. Nothing reaches the action until Frame() runs, so several
    // calls in a row land in one frame.
    void Touch(TouchPhase phase, float x, float y) { _world.input.QueueTouch(0, phase, {x, y}); }
    void Frame() { _world.Frame(); }
    const Entries& Calls() const { return _log->Entries(); }

    // Destroyed in reverse order of declaration: the log goes before the action it listens to, and
    // the asset before the input system that its action is enabled on.
    InputTests::InputWorld _world;
    std::unique_ptr<InputActionAsset> _asset;
    InputAction* _touch = nullptr;
    std::unique_ptr<ActionLog> _log;
};

}  // namespace

TEST_F(TouchActionTest, DownMoveUpGivesOneCallbackPerChangeAndAFinalOne) {
    Touch(TouchPhase::Began, 100, 200);
    Frame();
    EXPECT_EQ(_touch->Phase(), InputActionPhase::Performed);
    Touch(TouchPhase::Moved, 150, 200);
    Frame();
    Touch(TouchPhase::Moved, 220, 210);
    Frame();
    Touch(TouchPhase::Ended, 230, 210);
    Frame();
    // A spare frame after the lift shows that the final report is not repeated.
    Frame();

    // Two events give two lines each. The first touch brings Started and then Performed; the lift
    // brings a last Performed, so handlers of Performed alone see the end, and then Canceled.
    EXPECT_EQ(Calls(), (Entries{"Started Began 100,200", "Performed Began 100,200", "Performed Moved 150,200",
                                "Performed Moved 220,210", "Performed Ended 230,210", "Canceled Ended 230,210"}));
    EXPECT_EQ(_touch->Phase(), InputActionPhase::Waiting);
    // Once the touch is over, reading the action gives the empty state and not the last position.
    EXPECT_EQ(_touch->ReadTouch().phase, TouchPhase::None);
}

TEST_F(TouchActionTest, EveryEventOfOneFrameIsReportedAtOnce) {
    std::vector<TouchPhase> seenInHandler;
    // Reads the action itself, not the context, to show that its state moves along event by event.
    // If all events were applied first, each entry would be Canceled.
    const Subscription reader = _touch->Performed().Subscribe(
        [&](const InputActionContext& context) { seenInHandler.push_back(context.Action().ReadTouch().phase); });

    Touch(TouchPhase::Began, 10, 10);
    Touch(TouchPhase::Moved, 20, 10);
    Touch(TouchPhase::Canceled, 20, 10);
    Frame();

    EXPECT_EQ(Calls(), (Entries{"Started Began 10,10", "Performed Began 10,10", "Performed Moved 20,10",
                                "Performed Canceled 20,10", "Canceled Canceled 20,10"}));
    EXPECT_EQ(seenInHandler, (std::vector{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Canceled}));
}

TEST_F(TouchActionTest, AFingerHeldStillIsReportedStationaryOnce) {
    Touch(TouchPhase::Began, 50, 60);
    Frame();
    // The first of three frames without events reports Stationary; the other two repeat the same
    // state and report nothing.
    Frame();
    Frame();
    Frame();
    Touch(TouchPhase::Moved, 70, 60);
    Frame();

    EXPECT_EQ(Calls(), (Entries{"Started Began 50,60", "Performed Began 50,60", "Performed Stationary 50,60",
                                "Performed Moved 70,60"}));
}

TEST_F(TouchActionTest, ResetDropsTheTouchAndItsNextChangeStartsAfresh) {
    Touch(TouchPhase::Began, 100, 100);
    Frame();
    // The cancel is sent inside this call and carries the last known values, hence "Canceled Began
    // 100,100" in the log.
    _touch->Reset();
    EXPECT_EQ(_touch->Phase(), InputActionPhase::Waiting);
    // The finger is still down, so this change opens a new sequence with Started although no
    // second Began was sent.
    Touch(TouchPhase::Moved, 300, 100);
    Frame();
    Touch(TouchPhase::Ended, 310, 100);
    Frame();

    EXPECT_EQ(Calls(), (Entries{"Started Began 100,100", "Performed Began 100,100", "Canceled Began 100,100",
                                "Started Moved 300,100", "Performed Moved 300,100", "Performed Ended 310,100",
                                "Canceled Ended 310,100"}));
}

TEST_F(TouchActionTest, ATouchThatOnlyEndsAfterAResetReportsNothing) {
    Touch(TouchPhase::Began, 100, 100);
    Frame();
    _touch->Reset();
    // Removes the lines of the first touch and of the reset, leaving only what the lift might add.
    _log->Clear();
    // A lift is no reason to start, so after a reset it brings neither Performed nor Canceled.
    Touch(TouchPhase::Ended, 100, 100);
    Frame();
    EXPECT_TRUE(Calls().empty());
}

// The game swaps its input state from inside the final report, and the new state resets the
// action: the canceled report must not come twice.
TEST_F(TouchActionTest, ResetFromInsideTheFinalReportEndsIt) {
    const Subscription resetter = _touch->Performed().Subscribe([&](const InputActionContext& context) {
        // True for the Ended report only. Reset sends the Canceled itself at that point, and the
        // action must then skip the one it would have sent after Performed.
        if (!context.ReadTouch().IsInProgress()) context.Action().Reset();
    });
    Touch(TouchPhase::Began, 10, 10);
    Touch(TouchPhase::Ended, 40, 10);
    Frame();
    // A new touch shows that the action is still usable after being reset in the middle of a
    // report.
    Touch(TouchPhase::Began, 500, 10);
    Frame();

    EXPECT_EQ(Calls(), (Entries{"Started Began 10,10", "Performed Began 10,10", "Performed Ended 40,10",
                                "Canceled Ended 40,10", "Started Began 500,10", "Performed Began 500,10"}));
}

TEST_F(TouchActionTest, DisableFromTheStartedHandlerCancelsInsteadOfPerforming) {
    // Runs between Started and the Performed that would follow. The action has to look at its
    // state again after calling handlers, or it would perform while disabled.
    const Subscription disabler = _touch->Started().Subscribe([&](const InputActionContext&) { _touch->Disable(); });
    Touch(TouchPhase::Began, 10, 10);
    Frame();
    Touch(TouchPhase::Moved, 20, 10);
    Frame();

    EXPECT_EQ(Calls(), (Entries{"Started Began 10,10", "Canceled Began 10,10"}));
    EXPECT_EQ(_touch->Phase(), InputActionPhase::Disabled);
}

TEST_F(TouchActionTest, DisableWhileStartedCancelsAndThenHearsNothing) {
    Touch(TouchPhase::Began, 10, 10);
    Frame();
    // Cancels straight away with the last values, before the move is even queued.
    _touch->Disable();
    Touch(TouchPhase::Moved, 30, 10);
    Frame();

    EXPECT_EQ(Calls(), (Entries{"Started Began 10,10", "Performed Began 10,10", "Canceled Began 10,10"}));
    EXPECT_FALSE(_touch->IsEnabled());
}

TEST_F(TouchActionTest, HandlersAddedAndRemovedDuringAReportTakeEffectFromTheNextOne) {
    int lateCalls = 0;
    Subscription late;
    // The handler captures its own subscription by reference, which works because it runs only in
    // a later frame, when adder has been assigned.
    Subscription adder = _touch->Performed().Subscribe([&](const InputActionContext&) {
        // An empty Subscription counts as disposed, so this subscribes once. Adding to the list
        // while it is being walked must neither disturb the walk nor call the new handler in the
        // same round.
        if (late.IsDisposed()) late = _touch->Performed().Subscribe([&](const InputActionContext&) { ++lateCalls; });
        // The handler removes itself while running; it reads nothing captured after this.
        adder.Dispose();
    });
    Touch(TouchPhase::Began, 10, 10);
    Frame();
    EXPECT_EQ(lateCalls, 0);
    Touch(TouchPhase::Moved, 20, 10);
    Frame();
    // The move reaches the handler added in the frame before, exactly once.
    EXPECT_EQ(lateCalls, 1);
}

TEST_F(TouchActionTest, AnActionDestroyedByItsOwnHandlerStopsQuietly) {
    // Destroys the asset, and with it the action that is reporting. After the handler returns, the
    // action's code must not touch its own members. From here on _touch dangles, so the test does
    // not use it again.
    const Subscription destroyer = _touch->Started().Subscribe([&](const InputActionContext&) { _asset.reset(); });
    Touch(TouchPhase::Began, 10, 10);
    // Waits in the same frame as the fatal event, so the input system has to cope with a listener
    // that vanishes between two events.
    Touch(TouchPhase::Moved, 20, 10);
    Frame();
    Touch(TouchPhase::Ended, 20, 10);
    Frame();

    EXPECT_EQ(_asset, nullptr);
}

// One setting of the flag and the log expected from the first update after enabling.
struct InitialCheckCase {
    bool initialStateCheck;
    Entries afterNextUpdate;
};

class InitialStateCheckTest : public testing::TestWithParam<InitialCheckCase> {};

TEST_P(InitialStateCheckTest, EnablingDuringATouch) {
    InputTests::InputWorld world;
    // An action can stand alone, without an asset; here that lets the test set the flag directly.
    InputAction action("Touch", InputActionType::Value);
    action.SetInitialStateCheck(GetParam().initialStateCheck);
    action.AddBinding(InputTests::BindingTo("<Touchscreen>/primaryTouch", "Touch"));
    ActionLog log(action);

    // Finger 3 shows that the primary touch is whichever finger came down first, not the one with
    // index 0.
    world.input.QueueTouch(3, TouchPhase::Began, {40, 50});
    world.Frame();
    world.Frame();  // now stationary
    // The finger rests and sends no more changes, so only the initial check can make the action
    // notice it.
    action.Enable(world.input);
    EXPECT_TRUE(log.Entries().empty());  // nothing before the next update
    world.Frame();
    EXPECT_EQ(log.Entries(), GetParam().afterNextUpdate);
}

// With the flag set, the resting touch is reported as Started and Performed, both Stationary, as
// its Began is long past. Without it, the log stays empty until the touch changes.
INSTANTIATE_TEST_SUITE_P(Flag, InitialStateCheckTest,
                         testing::Values(InitialCheckCase{true, {"Started Stationary 40,50", "Performed Stationary 40,50"}},
                                         InitialCheckCase{false, {}}));

TEST(PendingInitialCheckTest, ResetAfterEnableDropsIt) {
    InputTests::InputWorld world;
    const auto asset = InputActionAsset::FromJson(InputTests::PlayerInputActionJson);
    InputAction& touch = *asset->FindAction("Player/Touch");
    ActionLog log(touch);
    world.input.QueueTouch(0, TouchPhase::Began, {40, 50});
    world.Frame();
    world.Frame();  // now stationary

    touch.Enable(world.input);
    // Enable leaves a check waiting for the next update. Reset must discard it too, or the touch
    // held since before would start the action after all.
    touch.Reset();
    world.Frame();
    EXPECT_TRUE(log.Entries().empty());
}

// One action type bound to one control, with the callbacks expected from the common touch
// sequence.
struct BindingCase {
    const char* name;
    InputActionType type;
    const char* path;
    Entries calls;
};

class ActionTypeTest : public testing::TestWithParam<BindingCase> {};

// Down, held still for a frame, moved, lifted.
TEST_P(ActionTypeTest, FollowsATouch) {
    InputTests::InputWorld world;
    InputAction action("Act", GetParam().type);
    action.AddBinding(InputTests::BindingTo(GetParam().path, "Act"));
    ActionLog log(action);
    action.Enable(world.input);

    world.input.QueueTouch(0, TouchPhase::Began, {1, 2});
    world.Frame();
    // No event is queued here; the frame turns Began into Stationary, which only some bindings
    // notice.
    world.Frame();
    world.input.QueueTouch(0, TouchPhase::Moved, {5, 2});
    world.Frame();
    world.input.QueueTouch(0, TouchPhase::Ended, {5, 2});
    world.Frame();

    EXPECT_EQ(log.Entries(), GetParam().calls);
    // Whatever the type, the action is ready for the next touch once the finger is up.
    EXPECT_EQ(action.Phase(), InputActionPhase::Waiting);
}

// The position does not change while the finger rests, so that case has no Stationary line. A
// button follows only press and release, so the move brings nothing and the lift goes straight to
// Canceled. Pass-through has no phases to open or close: each change is one Performed, without
// Started or Canceled.
INSTANTIATE_TEST_SUITE_P(
    Bindings, ActionTypeTest,
    testing::Values(
        BindingCase{"ValueOnPosition", InputActionType::Value, "<Touchscreen>/primaryTouch/position",
                    {"Started Began 1,2", "Performed Began 1,2", "Performed Moved 5,2", "Performed Ended 5,2",
                     "Canceled Ended 5,2"}},
        BindingCase{"ButtonOnPress", InputActionType::Button, "<Touchscreen>/primaryTouch/press",
                    {"Started Began 1,2", "Performed Began 1,2", "Canceled Ended 5,2"}},
        BindingCase{"PassThroughOnTouch", InputActionType::PassThrough, "<Touchscreen>/primaryTouch",
                    {"Performed Began 1,2", "Performed Stationary 1,2", "Performed Moved 5,2", "Performed Ended 5,2"}}),
    [](const testing::TestParamInfo<BindingCase>& info) { return std::string(info.param.name); });

TEST(InputActionLifetimeTest, TwoBindingsSeeingOneChangeReportItOnce) {
    InputTests::InputWorld world;
    InputAction action("Touch", InputActionType::Value);
    action.AddBinding(InputTests::BindingTo("<Touchscreen>/primaryTouch", "Touch"));
    // Lies within the control of the first binding, so a single touch changes both. Reporting per
    // binding would double the entries.
    action.AddBinding(InputTests::BindingTo("<Touchscreen>/primaryTouch/position", "Touch"));
    ActionLog log(action);
    action.Enable(world.input);

    world.input.QueueTouch(0, TouchPhase::Began, {1, 2});
    world.Frame();
    EXPECT_EQ(log.Entries(), (Entries{"Started Began 1,2", "Performed Began 1,2"}));
}

TEST(InputActionLifetimeTest, AnActionMayOutliveItsInputSystem) {
    // With no world to run frames, the test passes the time to Update itself.
    Clock clock;
    auto input = std::make_unique<InputSystem>();
    InputAction action("Touch", InputActionType::Value);
    action.AddBinding(InputTests::BindingTo("<Touchscreen>/primaryTouch", "Touch"));
    ActionLog log(action);
    action.Enable(*input);
    input->QueueTouch(0, TouchPhase::Began, {1, 2});
    input->Update(clock.UnscaledTimeSinceStart());

    // The action is still enabled and in the middle of a touch when its input system goes away.
    input.reset();
    // Has to finish the touch from the values kept in the action, without reaching for the
    // destroyed system.
    action.Disable();
    EXPECT_EQ(log.Entries().back(), "Canceled Began 1,2");
    InputSystem another;
    // The old connection must be forgotten completely, so that the action can attach to a
    // different system and let go of it again.
    action.Enable(another);  // on another input system
    action.Disable();
}

TEST(InputActionLifetimeTest, ADestroyedActionIsNoLongerNotified) {
    InputTests::InputWorld world;
    auto action = std::make_unique<InputAction>("Touch", InputActionType::Value);
    action->AddBinding(InputTests::BindingTo("<Touchscreen>/primaryTouch", "Touch"));
    action->Enable(world.input);
    // Listens to the same control and is enabled second, so it would miss the touch if the dead
    // listener ahead of it broke the notification.
    InputAction other("Other", InputActionType::Value);
    other.AddBinding(InputTests::BindingTo("<Touchscreen>/primaryTouch", "Other"));
    other.Enable(world.input);
    ActionLog log(other);

    // Destroyed while still enabled, so its destructor has to take it off the input system's list.
    action.reset();
    world.input.QueueTouch(0, TouchPhase::Began, {1, 2});
    world.Frame();
    // Started and Performed for the one touch: the surviving action is served as usual.
    EXPECT_EQ(log.Entries().size(), 2u);
}
