/*
 * Drives an Animator through a World frame by frame and checks its state machine: clip ends,
 * triggers, floats, restarts, cloning and the refusal of broken controllers. Updates run first in
 * a frame and may set triggers; the animator's late update then fires a trigger or moves the clip
 * on, so state is read after the frame. The fixture starts in Spawn, and tests that want Move
 * first run one second, longer than Spawn's 0.6 s clip. Exact time comparisons rely on frames of a
 * sixteenth of a second, which floats add without error.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorPresets.h"
#include "Engine/Core/World.h"
#include "tests/Support/LogCapture.h"

using namespace Engine;
using ::testing::ElementsAre;

namespace {

// Frame times that add up exactly in binary, so clip ends fall on known frames.
constexpr float Sixteenth = 0.0625f;

// Settled at compile time: a literal and a std::string of the same text give the same id, so names
// and ids can be mixed freely in the calls below.
static_assert(Animator::StringToHash("Shoot") == Animator::StringToHash(std::string("Shoot")));
static_assert(Animator::StringToHash("Spawn") != Animator::StringToHash("Hit"));

// Runs a callback in its per-frame update, before the animator's late update.
struct UpdateHook : Component {
    // May be left empty; the update then does nothing.
    std::function<void()> action;
    void OnUpdate() override {
        if (action) action();
    }
};

// Keeps the expected errors off the console while a test runs; they still reach LogCapture.
struct QuietConsole {
    QuietConsole() { Log::SetMinimumConsoleLevel(LogType::Exception); }
    ~QuietConsole() { Log::SetMinimumConsoleLevel(LogType::Message); }
    // A copy would turn the console back on when it is destroyed, while the first object still
    // needs it quiet.
    QuietConsole(const QuietConsole&) = delete;
    QuietConsole& operator=(const QuietConsole&) = delete;
};

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        object = world.CreateObject("Enemy");
        animator = object->AddComponent<Animator>(AnimatorPresets::Enemy());
    }
    // Adding a half before the cast rounds to the nearest frame count. A quotient that falls just
    // short of a whole number would otherwise lose a frame: 1.0 / 0.0625 gives 16 frames, 3.0
    // gives 48.
    void RunSeconds(float seconds, float frame) { world.RunFrames(static_cast<int>(seconds / frame + 0.5f), frame); }

    World world;
    GameObject* object;
    Animator* animator;
};

TEST_F(AnimatorTest, StartsInSpawnAndMovesOnWhenTheClipHasPlayed) {
    EXPECT_EQ(animator->CurrentStateName(), "Spawn");
    world.RunFrames(2, 0.25f);
    EXPECT_TRUE(animator->IsInState("Spawn"));
    // Two frames of 0.25 s are 0.5 s into the 0.6 s clip, about 0.83 of it.
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f / 0.6f, 1e-4f);
    // The third frame brings the time to 0.75 s, 0.15 s past the end of Spawn.
    world.RunFrame(0.25f);
    EXPECT_EQ(animator->CurrentStateName(), "Move");
    EXPECT_NEAR(animator->CurrentStateTime(), 0.15f, 1e-4f) << "the time past the clip's end carries over";
    world.RunFrames(50, 0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "Move") << "Move loops";
}

TEST_F(AnimatorTest, AClipEndsOnTheFrameItsTimeReachesItsLength) {
    // With an empty default state the first one listed, A, is where the animator starts. A state
    // gives its name, length, whether it loops, and the state that follows.
    auto controller = std::make_shared<AnimatorController>(
        AnimatorController{.name = "Steps",
                           .states = {{"A", 0.5f, false, "B"}, {"B", 0.25f, false, ""}},
                           .defaultState = "",
                           .triggers = {},
                           .floats = {}});
    animator->SetController(controller);
    // Seven frames are 0.4375 s, still short of 0.5. The eighth reaches 0.5 exactly, which already
    // counts as the end, and leaves nothing to carry into B.
    world.RunFrames(7, Sixteenth);
    EXPECT_EQ(animator->CurrentStateName(), "A");
    world.RunFrame(Sixteenth);
    EXPECT_EQ(animator->CurrentStateName(), "B");
    EXPECT_FLOAT_EQ(animator->CurrentStateTime(), 0.0f);
    world.RunFrames(10, Sixteenth);
    EXPECT_EQ(animator->CurrentStateName(), "B") << "a clip with no next state holds";
    // Ten frames are 0.625 s on a clip of 0.25 s. The time is not held at the clip's end, so the
    // normalized time goes past 1.
    EXPECT_GT(animator->NormalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, ATriggerSetDuringUpdateIsTheCurrentStateAfterThatFrame) {
    RunSeconds(1.0f, Sixteenth);
    ASSERT_EQ(animator->CurrentStateName(), "Move");

    std::vector<std::string> seenInUpdate;
    auto* poker = object->AddComponent<UpdateHook>();
    // The callback refers to locals of this test, so no frame may run once they are gone.
    poker->action = [&] {
        // Sets the trigger in the first update only, then reads the state in that same update,
        // where it is still Move.
        if (seenInUpdate.empty()) animator->SetTrigger("Hit");
        seenInUpdate.push_back(animator->CurrentStateName());
    };
    world.RunFrame(Sixteenth);
    EXPECT_EQ(animator->CurrentStateName(), "Hit");
    // The frame that fires a trigger does not add its own length to the new state: Hit starts at
    // 0, not at 0.0625.
    EXPECT_FLOAT_EQ(animator->CurrentStateTime(), 0.0f);
    EXPECT_FALSE(animator->IsTriggerSet(Animator::StringToHash("Hit"))) << "the trigger is used up";

    // Three frames bring Hit to 0.1875 s; the fourth reaches 0.25 s and ends it.
    world.RunFrames(3, Sixteenth);
    EXPECT_EQ(animator->CurrentStateName(), "Hit");
    world.RunFrame(Sixteenth);
    EXPECT_EQ(animator->CurrentStateName(), "Move") << "Hit lasts 0.25 s";
    // Five updates ran, and each saw the state left by the frame before. The last entry is
    // therefore still Hit, although Move is current by the end of that frame.
    EXPECT_THAT(seenInUpdate, ElementsAre("Move", "Hit", "Hit", "Hit", "Hit"))
        << "the trigger takes effect at the late update, not inside the update that set it";
}

TEST_F(AnimatorTest, ATriggerForTheCurrentStateRestartsIt) {
    RunSeconds(1.0f, Sixteenth);
    animator->SetTrigger("Hit");
    // The first of these frames enters Hit at 0 and the other two bring it to 0.125 s, so a
    // restart is visible as a step back in time.
    world.RunFrames(3, Sixteenth);
    ASSERT_EQ(animator->CurrentStateName(), "Hit");
    animator->SetTrigger(Animator::StringToHash("Hit"));
    world.RunFrame(Sixteenth);
    EXPECT_FLOAT_EQ(animator->CurrentStateTime(), 0.0f);
    // Without the restart Hit would have ended by now: 0.125 s before it and 0.1875 s after it are
    // more than its 0.25 s.
    world.RunFrames(3, Sixteenth);
    EXPECT_EQ(animator->CurrentStateName(), "Hit") << "the stagger starts over";
    world.RunFrame(Sixteenth);
    EXPECT_EQ(animator->CurrentStateName(), "Move");
}

TEST_F(AnimatorTest, TriggersSetTogetherFireOneFramePerTriggerInControllerOrder) {
    RunSeconds(1.0f, Sixteenth);
    animator->SetTrigger("Hit");
    // Set second but fired first: the order comes from the controller's list of triggers, not from
    // the calls.
    animator->SetTrigger("Spawn");
    world.RunFrame(Sixteenth);
    EXPECT_EQ(animator->CurrentStateName(), "Spawn");
    // The trigger that had to wait stays set and fires on the next frame, even though that cuts
    // Spawn off after one frame.
    EXPECT_TRUE(animator->IsTriggerSet(Animator::StringToHash("Hit")));
    world.RunFrame(Sixteenth);
    EXPECT_EQ(animator->CurrentStateName(), "Hit");
    animator->ResetTrigger("Spawn");  // a reset trigger that is not set changes nothing
    world.RunFrame(Sixteenth);
    EXPECT_EQ(animator->CurrentStateName(), "Hit");
}

TEST_F(AnimatorTest, ADisabledAnimatorStandsStillAndRestartsWhenEnabled) {
    RunSeconds(1.0f, Sixteenth);
    // A changed float and a waiting trigger are left behind on purpose, to see below that enabling
    // clears both.
    animator->SetFloat("Move", 5.0f);
    animator->SetTrigger("Hit");
    animator->SetEnabled(false);
    const float time = animator->CurrentStateTime();
    world.RunFrames(20, Sixteenth);
    // The waiting Hit would have fired on the first of these frames if the animator were still
    // running.
    EXPECT_EQ(animator->CurrentStateName(), "Move");
    EXPECT_FLOAT_EQ(animator->CurrentStateTime(), time);

    animator->SetEnabled(true);
    // The restart happens inside SetEnabled itself; no frame has run since.
    EXPECT_EQ(animator->CurrentStateName(), "Spawn");
    EXPECT_FLOAT_EQ(animator->CurrentStateTime(), 0.0f);
    EXPECT_FALSE(animator->IsTriggerSet(Animator::StringToHash("Hit"))) << "triggers are cleared";
    EXPECT_FLOAT_EQ(animator->GetFloat("Move"), 0.0f) << "floats go back to their defaults";
    // A Hit trigger that had survived the restart would fire in this frame.
    world.RunFrame(Sixteenth);
    EXPECT_EQ(animator->CurrentStateName(), "Spawn");
}

TEST_F(AnimatorTest, ReactivatingTheObjectRestartsInTheDefaultState) {
    RunSeconds(1.0f, Sixteenth);
    object->SetActive(false);
    world.RunFrames(4, Sixteenth);
    // Switching the whole object off and on restarts the animator just as disabling the component
    // does, again before the next frame.
    object->SetActive(true);
    EXPECT_EQ(animator->CurrentStateName(), "Spawn");
    EXPECT_FLOAT_EQ(animator->CurrentStateTime(), 0.0f);
}

TEST_F(AnimatorTest, FloatsAreReadAndWrittenByNameOrId) {
    const int moveId = Animator::StringToHash("Move");
    animator->SetFloat(moveId, 5.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Move"), 5.0f);
    world.RunFrames(3, Sixteenth);
    EXPECT_FLOAT_EQ(animator->GetFloat(moveId), 5.0f) << "floats persist across frames";
}

TEST_F(AnimatorTest, MisusedParametersAreLoggedOnceAndChangeNothing) {
    QuietConsole quiet;
    Testing::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        animator->SetTrigger("Jump");
        // Hit exists in this controller, but as a trigger, so writing it as a float is a misuse of
        // its own with its own warning.
        animator->SetFloat("Hit", 1.0f);
    }
    // Reading an unknown float gives 0 and a warning, not a failure.
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
    EXPECT_EQ(log.Count(LogType::Warning, {"Enemy", "no parameter"}), 2) << "Jump and Speed, once each";
    EXPECT_EQ(log.Count(LogType::Warning, {"'Hit' is not a float"}), 1);
    // A frame is run because a trigger shows its effect there: had SetFloat set Hit by mistake,
    // the state would now be Hit.
    world.RunFrame(Sixteenth);
    EXPECT_EQ(animator->CurrentStateName(), "Spawn");
}

TEST_F(AnimatorTest, TheCannonIdlesUntilItShootsAndReturnsToIdle) {
    // Swapping the controller starts the animator over in the new one's default state.
    animator->SetController(AnimatorPresets::Cannon());
    RunSeconds(3.0f, Sixteenth);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    animator->SetTrigger("Shoot");
    world.RunFrame(Sixteenth);
    EXPECT_EQ(animator->CurrentStateName(), "Shoot");
    // Shoot was entered at 0 in the frame before, so it is still playing at 0.1875 s and is over
    // by 0.25 s.
    world.RunFrames(3, Sixteenth);  // 0.1875 s
    EXPECT_EQ(animator->CurrentStateName(), "Shoot");
    world.RunFrame(Sixteenth);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, AClonedAnimatorSharesTheControllerAndStartsAfresh) {
    GameObject* prefab = world.CreateTemplate("EnemyTemplate");
    prefab->AddComponent<Animator>(AnimatorPresets::Enemy());
    // By now the fixture's own animator is in Move, so a copy found in Spawn has not taken over a
    // state that was already running.
    RunSeconds(1.0f, Sixteenth);
    GameObject* copy = world.Clone(*prefab);
    auto* copied = copy->GetComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    // Equality here is identity: the preset function hands out the same controller on each call,
    // and cloning shares it.
    EXPECT_EQ(copied->Controller(), AnimatorPresets::Enemy());
    EXPECT_EQ(copied->CurrentStateName(), "Spawn");
    // Ten frames are 0.625 s, just past the 0.6 s of Spawn, so the copy advances on its own.
    world.RunFrames(10, Sixteenth);
    EXPECT_EQ(copied->CurrentStateName(), "Move");
}

// The label becomes part of the test's name, so it is limited to letters and digits. The complaint
// is a piece of the error message, not the whole of it.
struct BrokenController {
    const char* label;
    AnimatorController controller;
    const char* complaint;
};

class BrokenControllerTest : public ::testing::TestWithParam<BrokenController> {};

TEST_P(BrokenControllerTest, IsRefusedWithAnError) {
    World world;
    QuietConsole quiet;
    Testing::LogCapture log;
    const BrokenController& broken = GetParam();
    // The same check is asked for directly and then through the Animator, which refuses the
    // controller and keeps none. Both calls may log the error, hence at least one below and not
    // exactly one.
    EXPECT_FALSE(broken.controller.Validate());
    auto* animator =
        world.CreateObject("A")->AddComponent<Animator>(std::make_shared<AnimatorController>(broken.controller));
    EXPECT_EQ(animator->Controller(), nullptr);
    EXPECT_EQ(animator->CurrentStateName(), "");
    EXPECT_GE(log.Count(LogType::Error, {broken.complaint}), 1);
    world.RunFrame(Sixteenth);  // an animator without a controller is inert
}

// Fills in whatever a case leaves out with empty values, so that each case below spells out little
// more than the one thing wrong with it.
AnimatorController Controller(std::vector<AnimatorState> states, std::string defaultState = "",
                              std::vector<AnimatorTrigger> triggers = {}, std::vector<AnimatorFloat> floats = {}) {
    return {.name = "C",
            .states = std::move(states),
            .defaultState = std::move(defaultState),
            .triggers = std::move(triggers),
            .floats = std::move(floats)};
}

// Each controller is sound but for one fault. UnknownDefault, for instance, has a looping state
// with no follower, so the missing Z is all there is to report. DuplicateParameter uses X for a
// trigger and a float: the two kinds share one set of names, since a parameter is found by the
// hash of its name alone.
INSTANTIATE_TEST_SUITE_P(
    Controllers, BrokenControllerTest,
    ::testing::Values(
        BrokenController{"NoStates", Controller({}), "no states"},
        BrokenController{"UnknownNext", Controller({{"A", 1.0f, false, "B"}}), "'B', which does not exist"},
        BrokenController{"UnknownDefault", Controller({{"A", 1.0f, true, ""}}, "Z"), "default state 'Z'"},
        BrokenController{"UnknownTriggerTarget", Controller({{"A", 1.0f, true, ""}}, "", {{"Go", "Q"}}),
                         "'Q', which does not exist"},
        BrokenController{"DuplicateState", Controller({{"A", 1.0f, true, ""}, {"A", 2.0f, true, ""}}), "defined twice"},
        BrokenController{"DuplicateParameter", Controller({{"A", 1.0f, true, ""}}, "", {{"X", "A"}}, {{"X", 0.0f}}),
                         "parameter 'X'"},
        BrokenController{"NegativeLength", Controller({{"A", -1.0f, false, ""}}), "negative length"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
