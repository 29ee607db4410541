/*
 * Tests the recording that holds a screen size, the lengths of the frames and the touches, from
 * capture to text and back to playback. Equal frame lengths in a row are stored as one run with a
 * count, and the frame player unrolls those runs again. The recorder fills such a recording, and
 * the script made from it keeps the screen, which lets positions be scaled when it is fed on a
 * screen of another size.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Input/ScriptedTouches.h"
#include "Engine/Input/TouchRecorder.h"
#include "Engine/Input/TouchRecording.h"
#include "tests/Support/InputTestSupport.h"

using namespace Engine;

namespace {

// Splits at line breaks; a break at the very end adds no empty line.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        // Without a further break, end is npos, and npos + 1 would wrap to 0 and start the loop
        // over. Going to the end of the text stops it.
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

TEST(TouchRecordingTest, WritesTheScreenAndRunsOfEqualFramesThenTheTouches) {
    TouchRecording recording;
    recording.screen = ScreenSize{540, 960};
    // The 120 equal frames become one run. The frame of 0.1 s then breaks the series, so the last
    // frame starts a new run although its length has occurred before: 120 + 1 + 1 = 122 frames.
    for (int frame = 0; frame < 120; ++frame) recording.AddFrame(1.0f / 60.0f);
    recording.AddFrame(0.1f);
    recording.AddFrame(1.0f / 60.0f);
    recording.touches = {{1.25, TouchPhase::Began, {270, 300}}};
    EXPECT_EQ(recording.FrameCount(), 122);

    EXPECT_EQ(LinesOf(recording.ToJsonLines()), (std::vector<std::string>{
                                                    R"({"screen":{"width":540,"height":960}})",
                                                    R"({"frames":120,"dt":0.016666668})",
                                                    R"({"frames":1,"dt":0.1})",
                                                    R"({"frames":1,"dt":0.016666668})",
                                                    R"({"t":1.25,"phase":"Began","x":270,"y":300})",
                                                }));
}

TEST(TouchRecordingTest, WhatIsWrittenReadsBackIdentical) {
    // The edges of what the types hold: the largest and smallest floats, fractions no short
    // decimal gives exactly, times at both ends of the clock's range.
    TouchRecording recording;
    recording.screen = ScreenSize{1, ScreenSize::MaximumSide};
    // No two neighbours are equal, so each length stays a run of its own.
    for (const float seconds : {1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 60.0f, 0.1f, 0.0f, 1.0f / 3.0f, FLT_MIN,
                                FLT_TRUE_MIN, FLT_MAX, 0.016666668f}) {
        recording.AddFrame(seconds);
    }
    // The last two records share the largest time, so the comparison also fails if reading swaps
    // records of equal time.
    recording.touches = {{0.0, TouchPhase::Began, {FLT_MAX, -FLT_MAX}},
                         {1.0 / 3.0, TouchPhase::Moved, {0.1f, 612.75f}},
                         {2.0000001, TouchPhase::Stationary, {FLT_TRUE_MIN, -FLT_MIN}},
                         {TouchRecording::MaximumTime, TouchPhase::Ended, {1e9f, 123456789.0f}},
                         {TouchRecording::MaximumTime, TouchPhase::Canceled, {-0.5f, 3.0000002f}}};

    const std::string text = recording.ToJsonLines();
    std::string error;
    const std::optional<TouchRecording> read = TouchRecording::FromJsonLines(text, &error);
    ASSERT_TRUE(read.has_value()) << error << "\n" << text;
    EXPECT_EQ(read->screen, recording.screen);
    EXPECT_EQ(read->frameTimes, recording.frameTimes) << text;
    EXPECT_EQ(read->touches, recording.touches) << text;
    // Writing what was read must give the same text, so saving a recording again does not change
    // it.
    EXPECT_EQ(read->ToJsonLines(), text);
}

TEST(TouchRecordingTest, ARecordingOfTouchesAloneHasNoScreenAndNoFrames) {
    const auto read = TouchRecording::FromJsonLines("{\"t\":0.5,\"phase\":\"Began\",\"x\":10,\"y\":20}\n");
    ASSERT_TRUE(read.has_value());
    EXPECT_FALSE(read->screen.has_value());
    EXPECT_TRUE(read->frameTimes.empty());
    EXPECT_EQ(read->touches, (std::vector<TouchRecord>{{0.5, TouchPhase::Began, {10, 20}}}));
}

TEST(TouchRecordingTest, TheFramePlayerHandsOutEachRecordedFrameOnceInOrder) {
    // Each pair is a count and a length: two frames of 0.25, one of 0.5 and three of 0.125 give
    // six in all.
    FrameTimePlayer player({{2, 0.25f}, {1, 0.5f}, {3, 0.125f}});
    std::vector<float> played;
    while (const std::optional<float> seconds = player.Next()) played.push_back(*seconds);
    EXPECT_EQ(played, (std::vector<float>{0.25f, 0.25f, 0.5f, 0.125f, 0.125f, 0.125f}));
    // The loop above has already met the end once; asking again still gives nothing.
    EXPECT_FALSE(player.Next().has_value());
}

TEST(TouchRecordingTest, TheRecorderKeepsTheScreenAndTheFramesUntilItStops) {
    InputTests::InputWorld world;
    TouchRecorder recorder(world.input);
    recorder.SetScreen({540, 960});
    recorder.RecordFrame(1.0f / 60.0f);
    recorder.RecordFrame(1.0f / 60.0f);
    recorder.RecordFrame(1.0f / 30.0f);
    world.input.QueueTouch(0, TouchPhase::Began, {5, 6});
    world.Update();
    recorder.Stop();
    // Comes after Stop and must be ignored; otherwise the run of 1/30 s would count 2 frames.
    recorder.RecordFrame(1.0f / 30.0f);

    const TouchRecording& recording = recorder.Recording();
    EXPECT_EQ(recording.screen, (ScreenSize{540, 960}));
    EXPECT_EQ(recording.frameTimes, (std::vector<FrameTimeRun>{{2, 1.0f / 60.0f}, {1, 1.0f / 30.0f}}));
    ASSERT_EQ(recording.touches.size(), 1u);
    // The script takes the screen along, which it needs for scaling positions later.
    EXPECT_EQ(recorder.ToScript().RecordedOn(), recording.screen);
}

// Positions as fed, for a script recorded on the given screen (or none) and fed on another.
std::vector<glm::vec2> FedPositions(std::optional<ScreenSize> recordedOn, std::optional<ScreenSize> playedOn) {
    InputTests::InputWorld world;
    TouchRecorder fed(world.input);
    // Both records are at time 0, so a single feed at 0.0 makes them both due. Their positions
    // differ, because a move to the same place would not be reported.
    ScriptedTouches script({{0.0, TouchPhase::Began, {270, 300}}, {0.0, TouchPhase::Moved, {539, 959.5f}}}, recordedOn);
    if (playedOn) {
        script.Feed(world.input, 0.0, *playedOn);
    } else {
        script.Feed(world.input, 0.0);
    }
    world.Update();
    std::vector<glm::vec2> positions;
    for (const TouchRecord& record : fed.Records()) positions.push_back(record.position);
    return positions;
}

TEST(ScriptedTouchesScreenTest, PositionsMoveFromTheRecordedScreenToTheOnePlayedOn) {
    const ScreenSize small{540, 960};
    const ScreenSize large{1080, 1920};
    const std::vector<glm::vec2> asRecorded{{270, 300}, {539, 959.5f}};
    // Both sides double, so 270 becomes 540 and 959.5 becomes 1919. Factors of 2 and 0.5 are exact
    // in binary, which allows comparing for equality.
    EXPECT_EQ(FedPositions(small, large), (std::vector<glm::vec2>{{540, 600}, {1078, 1919}}));
    EXPECT_EQ(FedPositions(large, small), (std::vector<glm::vec2>{{135, 150}, {269.5f, 479.75f}}));
    // Each axis has its own factor: x doubles with the width, while y stays because the heights
    // are equal.
    EXPECT_EQ(FedPositions(small, ScreenSize{1080, 960}), (std::vector<glm::vec2>{{540, 300}, {1078, 959.5f}}));
    EXPECT_EQ(FedPositions(small, small), asRecorded);
    // A recording that does not know its screen plays its positions as they are.
    EXPECT_EQ(FedPositions(std::nullopt, large), asRecorded);
    // Feeding without a screen leaves nothing to scale to, so the positions stay as recorded.
    EXPECT_EQ(FedPositions(small, std::nullopt), asRecorded);
}

}  // namespace
