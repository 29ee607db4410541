/*
 * Records the touches of a bot's run, replays them headless and compares the two game traces as
 * text. Both runs start without saved progress and use the same short level, so a difference can
 * only come from the replay. One test relies on the screen and frame lengths in the recording,
 * another strips them and relies on the runner's defaults. The last group feeds in broken
 * recordings, which must be refused before a trace is made.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "App/GameSession.h"
#include "App/HeadlessRun.h"
#include "Engine/Core/World.h"
#include "Engine/Storage/FileIO.h"
#include "Game/Data/GameParameter.h"
#include "tests/App/ShortLevelAssets.h"
#include "tests/Support/TempDataDirectory.h"

using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// Runs of the game on one short level from the same fresh progress, to compare their traces.
class RecordingReplayTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Game::Data::GameParameter::Load(Engine::Assets())); }

    std::string File(const std::string& name) const { return (data.Path() / name).string(); }
    // A file that cannot be read gives a visible text instead of an exception, so the matchers
    // fail with a readable message.
    std::string Read(const std::string& name) const { return Engine::ReadTextFile(File(name)).value_or("<missing>"); }

    // The bot plays `frames` frames on a screen of the given size, each frame as long as
    // frameTime says, recording its touches and tracing the game.
    void RecordBot(int width, int height, int frames, const std::function<float(int frame)>& frameTime) {
        // Only the progress is cleared. The recordings and traces lie in the same data folder and
        // must survive from one run to the next.
        std::filesystem::remove_all(data.Path() / "SaveData");
        App::Options options;
        assets.Use(options);
        options.bot = true;
        options.frames = frames;
        options.recordFile = File("touches.jsonl");
        options.traceFile = File("recorded.jsonl");
        std::ostringstream out;
        std::ostringstream errors;
        App::GameSession session(options, out, errors);
        // The size is set before Start, so that the session begins on this screen and the
        // recording opens with it.
        session.World().GetScreen().SetSize(width, height);
        ASSERT_TRUE(session.Start()) << errors.str();
        // The body is empty because RunFrame does the work and returns false once the run is over,
        // here through the frame limit in the options.
        for (int frame = 0; session.RunFrame(frameTime(frame)); ++frame) {
        }
        // The session is finished before any test reads the recording or the trace.
        ASSERT_EQ(session.Finish().exitCode, App::Success) << errors.str();
    }

    // Replays a recording headless (on the virtual clock and the default screen) into `trace`.
    App::RunSummary Replay(const std::string& recording, const std::string& trace, int frames, std::string* said = nullptr) {
        std::filesystem::remove_all(data.Path() / "SaveData");
        App::Options options;
        assets.Use(options);
        options.headless = true;
        options.frames = frames;
        options.replayFile = File(recording);
        options.traceFile = File(trace);
        std::ostringstream out;
        std::ostringstream errors;
        const App::RunSummary summary = App::RunHeadless(options, out, errors);
        if (said) *said = errors.str();
        return summary;
    }

    Testing::TempDataDirectory data;
    const AppTesting::ShortLevelAssets assets;
};

TEST_F(RecordingReplayTest, ARunOnAnotherScreenWithUnevenFramesReplaysHeadlessToTheSameTrace) {
    constexpr int Frames = 300;
    // As a window's frames come: uneven, with a stall among them.
    RecordBot(540, 960, Frames, [](int frame) { return frame == 100 ? 0.1f : frame % 2 == 0 ? 1.0f / 60.0f : 1.0f / 30.0f; });
    const std::string recording = Read("touches.jsonl");
    // Equal frames in a row share one line. Frame 0 lasts 1/60 s and frame 1 lasts 1/30 s, so the
    // first frame line counts a single frame.
    ASSERT_THAT(recording, StartsWith("{\"screen\":{\"width\":540,\"height\":960}}\n{\"frames\":1,\"dt\":0.016666668}\n"));

    ASSERT_EQ(Replay("touches.jsonl", "replayed.jsonl", Frames).exitCode, App::Success);
    const std::string recorded = Read("recorded.jsonl");
    // These three make sure the trace holds real play; two traces without any would also be equal.
    EXPECT_THAT(recorded, HasSubstr(R"("event":"shot","side":"right")"));
    EXPECT_THAT(recorded, HasSubstr(R"("event":"level_complete")"));
    EXPECT_THAT(recorded, HasSubstr(R"("event":"save")"));
    EXPECT_EQ(Read("replayed.jsonl"), recorded);
}

TEST_F(RecordingReplayTest, ARecordingWithoutScreenAndFramesReplaysAtTheRunnersStepAndPositionsAsGiven) {
    constexpr int Frames = 240;
    // Screen and step match what the headless runner uses by itself, because the stripped
    // recording can no longer tell it either of them.
    RecordBot(1080, 1920, Frames, [](int) { return 1.0f / 60.0f; });
    // What recordings held before they knew their screen and frames: the touch lines alone.
    std::istringstream lines(Read("touches.jsonl"));
    std::string touchesOnly;
    for (std::string line; std::getline(lines, line);) {
        // Keeps the lines that begin with the "t" key, which drops the screen and frame lines.
        // getline removes the line break, so it is added back.
        if (line.rfind("{\"t\":", 0) == 0) touchesOnly += line + "\n";
    }
    ASSERT_THAT(touchesOnly, HasSubstr(R"("phase":"Began")"));
    ASSERT_TRUE(Engine::WriteTextFileAtomically(File("old.jsonl"), touchesOnly));

    ASSERT_EQ(Replay("old.jsonl", "replayed.jsonl", Frames).exitCode, App::Success);
    EXPECT_THAT(Read("recorded.jsonl"), HasSubstr(R"("event":"level_complete")"));
    EXPECT_EQ(Read("replayed.jsonl"), Read("recorded.jsonl"));
}

struct MalformedRecording {
    // Also becomes the name of the test, so it may hold only letters, digits and underscores.
    std::string what;
    std::string text;
    std::string where;  // the line and the key named
};

// GoogleTest finds this by argument lookup in the type's own namespace and prints the short name
// instead of the bytes of the struct.
void PrintTo(const MalformedRecording& c, std::ostream* out) { *out << c.what; }

class MalformedRecordingTest : public RecordingReplayTest, public ::testing::WithParamInterface<MalformedRecording> {};

TEST_P(MalformedRecordingTest, IsRefusedInOneLineNamingTheFileTheLineAndTheKey) {
    ASSERT_TRUE(Engine::WriteTextFileAtomically(File("broken.jsonl"), GetParam().text));
    std::string said;
    EXPECT_EQ(Replay("broken.jsonl", "trace.jsonl", 60, &said).exitCode, App::UsageOrFileError);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_THAT(said, StartsWith(File("broken.jsonl") + ": " + GetParam().where)) << said;
    // No trace file may appear, so the recording has to be read and checked before the outputs are
    // opened.
    EXPECT_FALSE(std::filesystem::exists(File("trace.jsonl")));
}

// The cases cover a bad value inside a nested object, a wrong type on the second line, which shows
// that lines are counted, and a number too large for a double, whose limit is near 1.8e308.
INSTANTIATE_TEST_SUITE_P(
    Recordings, MalformedRecordingTest,
    ::testing::Values(
        MalformedRecording{"ScreenOfNegativeHeight", "{\"screen\":{\"width\":540,\"height\":-960}}\n",
                           "line 1: in 'screen': key 'height'"},
        MalformedRecording{"FrameLengthAsText", "{\"screen\":{\"width\":540,\"height\":960}}\n{\"frames\":2,\"dt\":\"1/60\"}\n",
                           "line 2: key 'dt'"},
        MalformedRecording{"CoordinateBeyondADouble", "{\"t\":1,\"phase\":\"Began\",\"x\":1e400,\"y\":1}\n",
                           "line 1: key 'x'"}),
    [](const auto& info) { return info.param.what; });

}  // namespace
