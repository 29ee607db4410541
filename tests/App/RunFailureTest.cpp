/*
 * Runs the game into files it cannot write and checks what the player of the command line is told:
 * the exit code, the error text and what stays on disk. The fixture keeps a temporary data folder,
 * the assets of a short level and two streams that collect the run's output and errors. Files that
 * cannot be opened must stop the run before play; a trace or save that fails during play must not
 * stop it, and shows only in the exit code and messages. The recording test drives the session by
 * hand instead, because its failure must fall between the last frame and Finish.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "App/GameSession.h"
#include "App/HeadlessRun.h"
#include "Engine/Storage/FileIO.h"
#include "Game/Data/GameParameter.h"
#include "tests/App/ShortLevelAssets.h"
#include "tests/Support/FileSizeLimit.h"
#include "tests/Support/TempDataDirectory.h"

using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Headless runs of one short level whose files or saves cannot be written.
class RunFailureTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Game::Data::GameParameter::Load(Engine::Assets())); }

    std::string File(const std::string& name) const { return (data.Path() / name).string(); }
    // Counts newline characters, so a message without its final newline is not counted as a line.
    static int LinesIn(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

    // A headless run of the options on the short level.
    App::RunSummary Run(App::Options options) {
        // The options came in by value, so pointing them at the short level leaves the caller's
        // copy as it was.
        assets.Use(options);
        return App::RunHeadless(options, out, errors);
    }

    // The names in the data folder that a recording or its probe would have left.
    std::vector<std::string> RecordingLeftovers() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
            const std::string name = entry.path().filename().string();
            // A substring match, so a temporary file with extra text around the recording's name
            // is caught too. Subfolders are not searched.
            if (name.find("touches") != std::string::npos) names.push_back(name);
        }
        return names;
    }

    Testing::TempDataDirectory data;
    const AppTesting::ShortLevelAssets assets;
    std::ostringstream out;
    std::ostringstream errors;
};

struct UnwritableFiles {
    // Also the test's name suffix, so it must be unique and made of letters, digits or
    // underscores.
    std::string what;
    std::string record;  // relative to the data folder unless absolute
    std::string trace;
    std::string said;
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const UnwritableFiles& c, std::ostream* out) { *out << c.what; }

class UnwritableFileTest : public RunFailureTest, public ::testing::WithParamInterface<UnwritableFiles> {};

TEST_P(UnwritableFileTest, IsRefusedAtTheStartInOneLineAndNothingIsPlayedOrLeftBehind) {
    App::Options options;
    options.headless = true;
    options.bot = true;
    options.levels = 1;
    // Joining a path with an absolute one yields the absolute one, so "/dev/full" stays as it is
    // while "missing/touches.jsonl" lands in the data folder. An empty name leaves the option
    // unset.
    if (!GetParam().record.empty()) options.recordFile = (data.Path() / GetParam().record).string();
    if (!GetParam().trace.empty()) options.traceFile = (data.Path() / GetParam().trace).string();

    EXPECT_EQ(Run(options).exitCode, App::UsageOrFileError);
    EXPECT_EQ(LinesIn(errors.str()), 1) << errors.str();
    EXPECT_THAT(errors.str(), HasSubstr(GetParam().said));
    EXPECT_EQ(out.str(), "") << "nothing was played";
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "missing")) << "no folder is made for the file";
    EXPECT_THAT(RecordingLeftovers(), IsEmpty());
}

// The last case pairs a recording that could be written with a trace that could not, so the
// leftover check there proves that a refused run takes its recording file away again.
INSTANTIATE_TEST_SUITE_P(
    Files, UnwritableFileTest,
    ::testing::Values(
        UnwritableFiles{"RecordingInAMissingFolder", "missing/touches.jsonl", "",
                        "missing/touches.jsonl: No such file or directory"},
        UnwritableFiles{"RecordingOverADevice", "/dev/full", "", "Cannot write the recording /dev/full: not a regular file"},
        UnwritableFiles{"TraceInAMissingFolder", "touches.jsonl", "missing/trace.jsonl",
                        "missing/trace.jsonl: No such file or directory"}),
    [](const auto& info) { return info.param.what; });

TEST_F(RunFailureTest, ATraceCutOffByAFullDiskEndsTheRunWithTheFileErrorCode) {
    App::Options options;
    options.headless = true;
    options.bot = true;
    options.levels = 1;
    options.traceFile = "/dev/full";  // every write fails with "no space left on device"

    const App::RunSummary summary = Run(options);
    EXPECT_EQ(summary.exitCode, App::UsageOrFileError);
    // The level is still played to its end: losing the trace changes the exit code, not the game.
    EXPECT_EQ(summary.levelsCompleted, 1);
    EXPECT_EQ(errors.str(), "Cannot write the trace file /dev/full: No space left on device; the trace is incomplete\n");
    EXPECT_THAT(out.str(), HasSubstr("1 levels completed"));
}

TEST_F(RunFailureTest, ARecordingThatCannotBeWrittenAtTheEndEndsTheRunWithTheFileErrorCode) {
    App::Options options;
    // This test does not go through Run, so it has to name the short level's assets itself.
    assets.Use(options);
    options.bot = true;
    // Sixty frames of 1/60 s make one second of play, enough to have something to record.
    options.frames = 60;
    options.recordFile = File("touches.jsonl");
    App::GameSession session(options, out, errors);
    ASSERT_TRUE(session.Start()) << errors.str();
    while (session.RunFrame(1.0f / 60.0f)) {
    }

    App::RunSummary summary;
    {
        // The limit starts after the last frame and its scope closes before the checks, so it
        // covers the writing done in Finish and nothing else.
        Testing::ScopedFileSizeLimit diskFull(16);
        summary = session.Finish();
    }
    EXPECT_EQ(summary.exitCode, App::UsageOrFileError);
    EXPECT_THAT(errors.str(), HasSubstr("Cannot write the recording " + options.recordFile));
    EXPECT_EQ(LinesIn(errors.str()), 1) << errors.str();
    EXPECT_THAT(RecordingLeftovers(), IsEmpty()) << "the recording is written whole or not at all";
}

struct FailedSaves {
    std::string what;
    // Both the levels to play and the saves expected to fail, one for each level.
    int levels;
    // Used as given, not joined to the data folder; empty means no trace.
    std::string trace;
    int exitCode;
    std::string said;
};

void PrintTo(const FailedSaves& c, std::ostream* out) { *out << c.what; }

class FailedSaveTest : public RunFailureTest, public ::testing::WithParamInterface<FailedSaves> {};

TEST_P(FailedSaveTest, AreCountedAndSaidInTheSummary) {
    // A file where the saves' folder should be: no save can reach the disk, even as root.
    std::filesystem::remove_all(data.Path() / "SaveData");
    // A file cannot take the place of a folder, so whatever stood under this name is removed
    // first; remove_all accepts a missing path.
    ASSERT_TRUE(Engine::WriteTextFileAtomically(data.Path() / "SaveData", "not a folder"));
    App::Options options;
    options.headless = true;
    options.bot = true;
    options.levels = GetParam().levels;
    options.traceFile = GetParam().trace;

    const App::RunSummary summary = Run(options);
    EXPECT_EQ(summary.exitCode, GetParam().exitCode) << errors.str();
    EXPECT_EQ(summary.failedSaves, GetParam().levels);
    EXPECT_EQ(summary.levelsCompleted, GetParam().levels);
    // The expected text runs across the line break, so the failure must follow the level count
    // directly. For two levels it reads "levels completed", then "2 saves of the progress failed"
    // on the next line.
    EXPECT_THAT(out.str(), HasSubstr("levels completed\n" + GetParam().said +
                                     " of the progress failed; progress since the last good save is not on disk\n"));
}

INSTANTIATE_TEST_SUITE_P(
    Runs, FailedSaveTest,
    ::testing::Values(FailedSaves{"OneLevel", 1, "", App::ProgressNotSaved, "1 save"},
                      // The file error came first and is the stronger: it keeps its code.
                      FailedSaves{"TwoLevelsAndAFullDiskForTheTrace", 2, "/dev/full", App::UsageOrFileError, "2 saves"}),
    [](const auto& info) { return info.param.what; });

}  // namespace
