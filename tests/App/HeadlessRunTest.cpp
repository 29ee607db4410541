/*
 * Plays whole headless sessions through App::RunHeadless and judges them by what they leave
 * behind: the exit code and summary, the printed level lines, the save and the event trace. The
 * fixture loads the game parameters first, and its Run helper wipes the save, collects the printed
 * text and hands back the summary. Where two runs are compared, that common starting point,
 * together with the same seed or the same touches, is what makes equal results a fair demand.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <sstream>

#include <fmt/format.h>

#include "App/BalanceRun.h"
#include "App/HeadlessRun.h"
#include "Engine/Storage/FileIO.h"
#include "Game/Data/GameParameter.h"
#include "tests/Support/TempDataDirectory.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Game::Data::GameParameter::Load(Engine::Assets())); }

    // A fresh save for every run, so two runs start from the same progress.
    App::RunSummary Run(App::Options options, std::string& output) {
        // Only the save goes; recordings and traces lie beside it in the same directory and have
        // to survive from one run to the next.
        std::filesystem::remove_all(data.Path() / "SaveData");
        std::ostringstream out;
        const App::RunSummary summary = App::RunHeadless(options, out);
        output = out.str();
        return summary;
    }

    // The options carry no save path, yet the game's save is found under this directory, so it
    // must exist before a run starts and outlast the reads that follow.
    Testing::TempDataDirectory data;
};

TEST_F(HeadlessRunTest, TheBotClearsLevelsAndTheProgressIsSaved) {
    App::Options options;
    options.headless = true;
    options.bot = true;
    options.levels = 2;
    std::string output;
    const App::RunSummary summary = Run(options, output);
    EXPECT_EQ(summary.exitCode, 0);
    EXPECT_EQ(summary.levelsCompleted, 2);
    EXPECT_THAT(output, HasSubstr("level 1: kills"));
    EXPECT_THAT(output, HasSubstr("level 2: kills"));
    const auto saved = Engine::ReadTextFile(data.Path() / "SaveData/UserData/user_data.txt");
    ASSERT_TRUE(saved.has_value());
    // The saved level counts from zero and the printed one from one: after levels 1 and 2 are
    // cleared it holds 2, which would print as level 3.
    EXPECT_THAT(*saved, HasSubstr(R"("level":2)"));
    EXPECT_THAT(*saved, HasSubstr(R"("clearCount":2)"));
}

TEST_F(HeadlessRunTest, ALevelChosenOnTheCommandLineIsPlayedFirstAndTheSavedProgressGoesOnFromIt) {
    App::Options options;
    options.headless = true;
    options.bot = true;
    options.levels = 2;
    options.startLevel = 30;
    std::string output;
    const App::RunSummary summary = Run(options, output);
    EXPECT_EQ(summary.exitCode, 0);
    EXPECT_THAT(output, HasSubstr("level 30: kills"));
    EXPECT_THAT(output, HasSubstr("level 31: kills"));  // past the last level: the list again
    // The space before the 1 keeps "level 31: kills" from matching here.
    EXPECT_THAT(output, Not(HasSubstr("level 1: kills")));
    const auto saved = Engine::ReadTextFile(data.Path() / "SaveData/UserData/user_data.txt");
    ASSERT_TRUE(saved.has_value());
    EXPECT_THAT(*saved, HasSubstr(R"("level":31)"));
}

TEST_F(HeadlessRunTest, AReplayedBalanceRunPlaysAsTheReportPlayedIt) {
    const std::unique_ptr<Game::Data::GameParameter> design = Game::Data::GameParameter::Load(Engine::Assets());
    ASSERT_TRUE(design);
    for (App::BotSkill skill : {App::BotSkill::Human, App::BotSkill::Careless}) {
        SCOPED_TRACE(App::BotSkillName(skill));
        const App::BalanceJob job{5, skill, 3, App::BalanceSeed(1, 5, skill, 3)};
        // The report's run needs an empty save too, or the second skill would start from the
        // progress the first one left.
        std::filesystem::remove_all(data.Path() / "SaveData");
        const App::BalanceRunResult report = App::PlayBalanceRun(job, *design, data.Path());
        ASSERT_TRUE(report.finished);

        App::Options options;
        options.headless = true;
        options.bot = true;
        options.levels = 1;
        options.replayRun = job;
        // The job's level index counts from zero and the option from one, so index 5 is asked for
        // as 6 and printed as "level 6".
        options.startLevel = job.levelIndex + 1;
        options.seed = job.seed;
        std::string output;
        EXPECT_EQ(Run(options, output).exitCode, 0);
        EXPECT_THAT(output, HasSubstr(fmt::format("level 6: kills {}, through {}, stars {}, {:.2f} s", report.kills,
                                                  report.through, report.stars, report.seconds)));
    }
}

TEST_F(HeadlessRunTest, WithTheEconomyTheBotTapsThroughTheShopAndTheResultScreens) {
    // A headless run has a scripted viewer, who watches every full-screen ad to its end.
    App::Options options;
    options.headless = true;
    options.bot = true;
    options.economy = true;
    options.levels = 3;
    options.traceFile = (data.Path() / "trace.jsonl").string();
    std::string output;
    const App::RunSummary summary = Run(options, output);
    EXPECT_EQ(summary.exitCode, 0);
    EXPECT_EQ(summary.levelsCompleted, 3);
    const std::optional<std::string> trace = Engine::ReadTextFile(options.traceFile);
    ASSERT_TRUE(trace.has_value());
    // Each cleared level pays through the result screen; the first two pay enough for an upgrade.
    std::size_t earned = 0;
    // Searching on from one past the last match counts each event once, until find returns npos.
    for (std::size_t at = trace->find(R"("event":"earned")"); at != std::string::npos;
         at = trace->find(R"("event":"earned")", at + 1)) {
        ++earned;
    }
    EXPECT_EQ(earned, 3u);
    EXPECT_THAT(*trace, HasSubstr(R"("event":"purchase","level":2)"));
    const auto saved = Engine::ReadTextFile(data.Path() / "SaveData/UserData/user_data.txt");
    ASSERT_TRUE(saved.has_value());
    EXPECT_THAT(*saved, HasSubstr(R"("level":3)"));
    EXPECT_THAT(*saved, HasSubstr(R"("milestoneStep":3)"));
}

TEST_F(HeadlessRunTest, AReplayOfARecordedRunReproducesItsEvents) {
    const std::filesystem::path recording = data.Path() / "touches.jsonl";
    const std::filesystem::path firstTrace = data.Path() / "first.jsonl";
    const std::filesystem::path replayTrace = data.Path() / "replay.jsonl";

    App::Options record;
    record.headless = true;
    record.bot = true;
    record.levels = 2;
    record.recordFile = recording.string();
    record.traceFile = firstTrace.string();
    std::string output;
    ASSERT_EQ(Run(record, output).exitCode, 0);

    // No bot here: the touches come from the recording alone. Neither run sets a seed, so both use
    // the default one.
    App::Options replay;
    replay.headless = true;
    replay.levels = 2;
    replay.replayFile = recording.string();
    replay.traceFile = replayTrace.string();
    ASSERT_EQ(Run(replay, output).exitCode, 0);

    const auto first = Engine::ReadTextFile(firstTrace);
    const auto again = Engine::ReadTextFile(replayTrace);
    ASSERT_TRUE(first && again);
    // Two traces without events would also be equal, so the first must show that shots were fired
    // and a level was completed.
    EXPECT_THAT(*first, HasSubstr(R"("event":"shot")"));
    EXPECT_THAT(*first, HasSubstr(R"("event":"level_complete")"));
    // The text is compared whole, so anything in the trace that varied between runs, such as the
    // time of day, would fail this.
    EXPECT_EQ(*first, *again);
}

TEST_F(HeadlessRunTest, AnUnreadableReplayIsRefusedAndLeavesTheTraceAlone) {
    const std::filesystem::path trace = data.Path() / "trace.jsonl";
    ASSERT_TRUE(Engine::WriteTextFileAtomically(trace, "an earlier run\n"));
    App::Options options;
    options.headless = true;
    options.replayFile = (data.Path() / "missing.jsonl").string();
    options.traceFile = trace.string();
    std::string output;
    EXPECT_EQ(Run(options, output).exitCode, 2);
    // The old text survives only if the replay is read before the trace file is opened for
    // writing. A deleted trace fails as well, since an empty optional equals no string.
    EXPECT_EQ(Engine::ReadTextFile(trace), "an earlier run\n");
}

TEST_F(HeadlessRunTest, TheLevelLineAtTheLargestLevelCountsOnInsteadOfWrapping) {
    ASSERT_TRUE(Engine::WriteTextFileAtomically(data.Path() / "SaveData/UserData/user_data.txt",
                                                R"({"level":2147483647,"clearCount":2147483647})"));
    App::Options options;
    options.headless = true;
    options.bot = true;
    options.levels = 1;
    std::ostringstream out;

    // Called directly because Run would first delete the save written above.
    EXPECT_EQ(App::RunHeadless(options, out).exitCode, 0);

    // The saved level is the largest 32-bit int, so adding one for the printed number has to
    // happen in a wider type; in an int it would overflow.
    EXPECT_THAT(out.str(), HasSubstr("level 2147483648: kills"));
}

}  // namespace
