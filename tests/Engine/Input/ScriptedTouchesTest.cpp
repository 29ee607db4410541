/*
 * Tests touch scripts in three ways: feeding records as their time comes, writing and reading them
 * as one JSON object per line, and replaying a recorded run. Feed only queues touches, so an
 * update follows before results are read. Text that cannot be read must give no script and an
 * error that starts with the number of the bad line. The replay test drives the same frame loop
 * once with live input and once with the saved script, then compares records and action calls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Input/InputActionAsset.h"
#include "Engine/Input/ScriptedTouches.h"
#include "Engine/Input/TouchRecorder.h"
#include "tests/Support/InputTestSupport.h"

using namespace Engine;

TEST(ScriptedTouchesTest, FeedsEachRecordOnceWhenItsTimeComes) {
    InputTests::InputWorld world;
    ScriptedTouches script({{0.10, TouchPhase::Began, {100, 100}},
                            {0.20, TouchPhase::Moved, {150, 100}},
                            {0.50, TouchPhase::Ended, {160, 100}}});
    const TouchState& primary = world.input.GetTouchscreen().PrimaryTouch();

    script.Feed(world.input, 0.05);
    world.Update();
    EXPECT_EQ(primary.phase, TouchPhase::None);

    // A record is due when its time equals the given time, so 0.20 is included. Both records go
    // through one update in time order, which leaves the touch at Moved.
    script.Feed(world.input, 0.20);  // both due records at once
    world.Update();
    EXPECT_EQ(primary.phase, TouchPhase::Moved);
    EXPECT_EQ(primary.touchId, ScriptedTouches::FingerId);
    // The record at 0.50 is still waiting.
    EXPECT_FALSE(script.Finished());

    script.Feed(world.input, 0.50);
    script.Feed(world.input, 0.60);  // nothing is fed twice
    // Created after the feeding but before the update. The earlier Began and Moved were handled
    // before it existed, so it hears just the Ended that is still queued.
    TouchRecorder recorder(world.input);
    world.Update();
    EXPECT_TRUE(script.Finished());
    ASSERT_EQ(recorder.Records().size(), 1u);
    EXPECT_EQ(recorder.Records()[0].phase, TouchPhase::Ended);
}

TEST(ScriptedTouchesTest, JsonLinesRoundTrip) {
    // The time 1.3333333333333333 needs the full precision of a double to come back equal.
    const ScriptedTouches script({{1.25, TouchPhase::Began, {540, 300}},
                                  {1.3333333333333333, TouchPhase::Moved, {612.75f, 301.5f}},
                                  {2.0, TouchPhase::Canceled, {-3, 0}}});
    const std::string text = script.ToJsonLines();
    // Whole numbers are written without a decimal point.
    EXPECT_EQ(text.substr(0, text.find('\n')), R"({"t":1.25,"phase":"Began","x":540,"y":300})");

    std::string error;
    const auto read = ScriptedTouches::FromJsonLines(text, &error);
    ASSERT_TRUE(read.has_value()) << error;
    EXPECT_EQ(read->Records(), script.Records());
}

TEST(ScriptedTouchesTest, SkipsBlankLinesAndPlaysInTimeOrder) {
    // The text has an empty first line, a Windows line ending, a line of spaces, and the later
    // touch first. Reading sorts by time, so the Began at 1 comes before the Ended at 2.
    const auto read = ScriptedTouches::FromJsonLines(
        "\n{\"t\":2,\"phase\":\"Ended\",\"x\":1,\"y\":1}\r\n   \n{\"t\":1,\"phase\":\"Began\",\"x\":1,\"y\":1}\n");
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->Records().size(), 2u);
    EXPECT_EQ(read->Records()[0].phase, TouchPhase::Began);
}

struct BrokenLines {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* what;
    const char* text;
    const char* expected;  // start of the error text
};

class ScriptedTouchesErrorTest : public testing::TestWithParam<BrokenLines> {};

TEST_P(ScriptedTouchesErrorTest, NamesTheLine) {
    std::string error;
    EXPECT_FALSE(ScriptedTouches::FromJsonLines(GetParam().text, &error).has_value());
    // rfind with position 0 can match only at the start, so this is a prefix check and the rest of
    // the message is free to change.
    EXPECT_EQ(error.rfind(GetParam().expected, 0), 0u) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptedTouchesErrorTest,
    testing::Values(
        BrokenLines{"BadJson", "{\"t\":1,\"phase\":\"Began\",\"x\":1,\"y\":1}\n{\"t\":2,\n", "line 2: malformed"},
        BrokenLines{"MissingKey", "\n\n{\"t\":1,\"phase\":\"Began\",\"y\":1}\n", "line 3: missing key 'x'"},
        BrokenLines{"UnknownPhase", "{\"t\":1,\"phase\":\"Tapped\",\"x\":1,\"y\":1}", "line 1: unknown phase"},
        BrokenLines{"TextForNumber", "{\"t\":\"soon\",\"phase\":\"Began\",\"x\":1,\"y\":1}", "line 1: key 't'"},
        BrokenLines{"NotAnObject", "[1,2,3]", "line 1: not a JSON object"},
        // Numbers the JSON reader cannot hold, and values a touch or a frame cannot hold.
        BrokenLines{"BeyondADouble", R"({"t":1,"phase":"Began","x":1e400,"y":1})", "line 1: key 'x' holds a number"},
        BrokenLines{"BeyondADoubleInTheScreen", R"({"screen":{"width":1e999,"height":1}})", "line 1: key 'width' holds"},
        BrokenLines{"BeyondAFloat", R"({"t":1,"phase":"Began","x":1,"y":-3.5e38})", "line 1: key 'y' should be a position"},
        BrokenLines{"NegativeTime", R"({"t":-0.5,"phase":"Began","x":1,"y":1})", "line 1: key 't' should be a time"},
        BrokenLines{"TimeNoClockReaches", R"({"t":1e300,"phase":"Began","x":1,"y":1})", "line 1: key 't' should be a time"},
        BrokenLines{"ScreenWithoutWidth", R"({"screen":{"height":960}})", "line 1: in 'screen': missing key 'width'"},
        BrokenLines{"ScreenOfNoPixels", R"({"screen":{"width":540,"height":0}})", "line 1: in 'screen': key 'height'"},
        BrokenLines{"ScreenOfHalfPixels", R"({"screen":{"width":540.5,"height":960}})", "line 1: in 'screen': key 'width'"},
        BrokenLines{"ScreenNotAnObject", R"({"screen":[540,960]})", "line 1: key 'screen' should hold an object"},
        BrokenLines{"ScreenAfterTouches", "{\"t\":1,\"phase\":\"Began\",\"x\":1,\"y\":1}\n{\"screen\":{\"width\":1,\"height\":1}}",
                    "line 2: the screen belongs on the first line"},
        BrokenLines{"NoFrames", R"({"frames":0,"dt":0.1})", "line 1: key 'frames' should be a whole number"},
        BrokenLines{"TooManyFrames", R"({"frames":18446744073709551615,"dt":0.1})", "line 1: key 'frames'"},
        BrokenLines{"FramesWithoutLength", R"({"frames":3})", "line 1: missing key 'dt'"},
        BrokenLines{"NegativeFrameLength", R"({"frames":3,"dt":-0.01})", "line 1: key 'dt' should be a frame length"},
        BrokenLines{"FrameLengthBeyondAFloat", R"({"frames":3,"dt":1e39})", "line 1: key 'dt' should be a frame length"}),
    [](const testing::TestParamInfo<BrokenLines>& info) { return std::string(info.param.what); });

namespace {

// One run of the game's touch action over a frame loop, with its touches given frame by frame
// (live) or by a script (replay).
struct RunResult {
    std::vector<TouchRecord> records;
    std::vector<std::string> calls;
};

// The callback runs after the clock has started the frame and before the update, so what it queues
// is handled in that same frame.
RunResult PlayFrames(int frames, const std::function<void(InputTests::InputWorld&, int frame)>& touches) {
    InputTests::InputWorld world;
    TouchRecorder recorder(world.input);
    const auto asset = InputActionAsset::FromJson(InputTests::PlayerInputActionJson);
    asset->Enable(world.input);
    InputTests::ActionLog log(*asset->FindAction("Player/Touch"));
    for (int frame = 0; frame < frames; ++frame) {
        // Both runs use the same frame length, so their clocks show identical times and the
        // recorded times can be compared exactly.
        world.clock.BeginFrame(1.0f / 60.0f);
        touches(world, frame);
        world.Update();
    }
    return RunResult{recorder.Records(), log.Entries()};
}

}  // namespace

TEST(ScriptedTouchesTest, ARecordedRunReplaysToTheSameTouches) {
    const RunResult live = PlayFrames(20, [](InputTests::InputWorld& world, int frame) {
        // The world is created inside PlayFrames, so the callback is where simulation can be
        // turned on. Setting it again in each frame must not disturb a touch in progress.
        world.input.SetTouchSimulation(true);
        if (frame == 2) world.input.QueueMouseButton(true, {200, 400});
        // Frames 3 to 6 move x through 320, 360, 400 and 440.
        if (frame >= 3 && frame <= 6) world.input.QueueMouseMove({200.0f + 40.0f * static_cast<float>(frame), 400});
        if (frame == 12) world.input.QueueMouseButton(false, {520, 410});
        if (frame == 15) world.input.QueueTouch(4, TouchPhase::Began, {10, 10});
        if (frame == 16) world.input.QueueTouch(4, TouchPhase::Canceled, {12, 10});
    });
    // One Began, four Moved and one Ended from the mouse, then Began and Canceled from finger 4,
    // make 8 before any Stationary. Without this check two empty runs would compare equal.
    ASSERT_GE(live.records.size(), 8u);

    // Goes through the text form, so a loss in writing or reading would also show up as a
    // difference in the replay.
    const auto saved = ScriptedTouches::FromJsonLines(ScriptedTouches(live.records).ToJsonLines());
    ASSERT_TRUE(saved.has_value());
    ScriptedTouches script = *saved;
    const RunResult replay = PlayFrames(20, [&](InputTests::InputWorld& world, int) {
        script.Feed(world.input, world.clock.UnscaledTimeSinceStart());
    });

    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(replay.records, live.records);
    EXPECT_EQ(replay.calls, live.calls);
}
