/*
 * Plays a timed touch script through a whole World and checks the reports a component gets from
 * its touch action. The first run uses the written script, the second the records captured during
 * the first, and both must report the same. Each frame starts the clock, feeds the touches due by
 * then and updates the world, in that order, because feeding needs the new time and the update
 * handles what was fed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Engine/Core/World.h"
#include "Engine/Input/InputActionAsset.h"
#include "Engine/Input/ScriptedTouches.h"
#include "Engine/Input/TouchRecorder.h"

using namespace Engine;
using ::testing::ElementsAre;

namespace {

constexpr const char* TouchActions = R"({"name": "Actions", "maps": [{"name": "Player", "actions": [
    {"name": "Touch", "type": "Value", "initialStateCheck": true}],
    "bindings": [{"path": "<Touchscreen>/primaryTouch", "action": "Touch"}]}]})";

// Listens to the touch action the way a game component does, writing each report.
struct SwipeListener : Component {
    std::unique_ptr<InputActionAsset> actions;
    std::vector<std::string> reports;
    void OnCreate() override {
        actions = InputActionAsset::FromJson(TouchActions);
        InputAction* touch = actions->FindAction("Player/Touch");
        // The handler captures this, so the subscription is tied to the component's destruction.
        DisposeOnDestroy(touch->Performed().Subscribe([this](const InputActionContext& context) {
            const TouchState& t = context.ReadTouch();
            // Writes phase, frame and x, as in "Moved@5:350". The cast to int keeps decimals out
            // of the text.
            reports.push_back(std::string(TouchPhaseName(t.phase)) + "@" + std::to_string(GetWorld().GetClock().FrameCount()) + ":" +
                              std::to_string(static_cast<int>(t.position.x)));
        }));
    }
    void OnEnable() override { actions->Enable(GetWorld().Input()); }
    void OnDisable() override { actions->Disable(); }
};

TEST(ScriptedInputTest, TimedTouchesReachActionsThroughTheFrameLoopAndReplayTheSame) {
    const ScriptedTouches script({{0.05, TouchPhase::Began, {200, 300}},
                                  {0.10, TouchPhase::Moved, {350, 300}},
                                  {0.15, TouchPhase::Ended, {520, 300}}});
    std::vector<TouchRecord> recorded;
    std::vector<std::string> firstRun;
    for (int run = 0; run < 2; ++run) {
        World world;
        // A copy, since feeding advances a script and the original is const.
        ScriptedTouches touches = run == 0 ? script : ScriptedTouches(recorded);
        TouchRecorder recorder(world.Input());
        auto* listener = world.CreateObject("Player")->AddComponent<SwipeListener>();
        for (int frame = 0; frame < 10; ++frame) {
            // Steps of 0.02 s put the Began of 0.05 into frame 3, at about 0.06, and the Ended of
            // 0.15 into frame 8, at about 0.16.
            world.BeginFrame(0.02f);
            touches.Feed(world.Input(), world.GetClock().UnscaledTimeSinceStart());
            world.Update();
            world.EndFrame();
        }
        if (run == 0) {
            // Each touch arrives in the first frame whose time has reached it; a frame without
            // motion reports the touch as stationary, once.
            EXPECT_THAT(listener->reports, ElementsAre("Began@3:200", "Stationary@4:200", "Moved@5:350",
                                                       "Stationary@6:350", "Ended@8:520"));
            // Copied out because the recorder and the world end with this pass of the loop.
            recorded = recorder.Records();
            firstRun = listener->reports;
        } else {
            EXPECT_EQ(listener->reports, firstRun) << "a replay of the recording reproduces the run";
        }
    }
}

}  // namespace
