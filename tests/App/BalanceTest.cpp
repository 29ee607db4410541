/*
 * Tests the balance tool from end to end on a tiny two-level design, and its curve checks on
 * hand-made summaries. The fixture writes the design to a temporary asset folder, loads it back
 * and gives each test report folders of its own. The tests run the tool, read its CSV and HTML
 * files as text and compare them with runs replayed directly from the seeds in the report. The
 * replay works only if a run depends on nothing but its job and the design. The last tests need
 * neither: one feeds made-up star averages to the curve checks, the other parses command lines.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "App/BalanceCommand.h"
#include "App/BalanceReport.h"
#include "App/BalanceRun.h"
#include "App/CommandLine.h"
#include "App/ExitCode.h"
#include "Engine/Storage/Assets.h"
#include "Engine/Storage/Json.h"
#include "Game/Data/GameParameter.h"
#include "tests/Support/DataTestAssets.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

using App::BalanceJob;
using App::BalanceOptions;
using App::BalanceRunResult;
using App::BotSkill;

// The shipped design data with two levels of its own: a calm one marked as a breather (three
// weak enemies in one lane, far apart) and a rush (sixteen tougher ones in both lanes, close
// together) that only a quick player holds.
Engine::Json TwoLevels() {
    // Starts from the shipped asset and replaces only its levels, so templates and prices stay the
    // real ones. The prefab name is taken from the first enemy template, so the levels don't
    // depend on a fixed name.
    std::optional<Engine::Json> parameter = Engine::Assets().LoadJson(Game::Data::GameParameter::AssetPath);
    if (!parameter) throw std::runtime_error("the shipped GameParameter asset does not load");
    const std::string prefab = (*parameter)["templates"]["enemies"][0]["name"].get<std::string>();
    Engine::Json calm = Engine::Json::array();
    for (int i = 0; i < 3; ++i) {
        calm.push_back(
            {{"prefab", prefab}, {"interval", i == 0 ? 1.0 : 4.0}, {"baseHealth", 10}, {"isRightLane", false}});
    }
    // The remainder test puts enemies 0, 3, 6, 9, 12 and 15 in the right lane and the other ten in
    // the left, so a player has to keep changing sides.
    Engine::Json rush = Engine::Json::array();
    for (int i = 0; i < 16; ++i) {
        rush.push_back(
            {{"prefab", prefab}, {"interval", i == 0 ? 1.0 : 0.6}, {"baseHealth", 20}, {"isRightLane", i % 3 == 0}});
    }
    (*parameter)["levels"] = Engine::Json::array({{{"breather", true}, {"spawnInterval", 4.0}, {"enemies", calm}},
                                                   {{"spawnInterval", 0.6}, {"enemies", rush}}});
    return *parameter;
}

// Rows of a CSV with a header line, each as a map from column to text.
std::vector<std::map<std::string, std::string>> ReadCsv(const std::string& text) {
    // Cells are split at each comma with no handling of quotes, so this reader fits only files
    // whose cells contain no commas.
    std::vector<std::map<std::string, std::string>> rows;
    std::istringstream lines(text);
    std::string line;
    std::vector<std::string> header;
    while (std::getline(lines, line)) {
        std::vector<std::string> cells;
        std::istringstream fields(line);
        for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(cell);
        // The first line that has cells becomes the header and yields no row.
        if (header.empty()) {
            header = cells;
            continue;
        }
        std::map<std::string, std::string> row;
        // A line shorter than the header leaves its last columns out of the map, and a later `at`
        // on one of them throws, which fails the test.
        for (std::size_t i = 0; i < header.size() && i < cells.size(); ++i) row[header[i]] = cells[i];
        rows.push_back(row);
    }
    return rows;
}

// Reads in binary so that two reports can be compared byte for byte. A file that can't be opened
// gives an empty string.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

// Turns a skill name from a report back into its enum value by asking BotSkillName for each skill,
// so the test keeps no second list of names. An unknown name throws.
BotSkill SkillNamed(const std::string& name) {
    for (BotSkill skill : App::AllBotSkills) {
        if (App::BotSkillName(skill) == name) return skill;
    }
    throw std::runtime_error("no skill " + name);
}

// Members are built in the order they are declared: the asset folder must exist before the design
// is loaded from it, so `design` stays last.
class BalanceTest : public ::testing::Test {
protected:
    // The body runs after the members are built, so it sees the finished load. gtest's fatal
    // ASSERT macros can't be used in a constructor, hence EXPECT.
    BalanceTest() { EXPECT_TRUE(design); }

    // Three runs for each level and skill. The seed 11 is repeated in the test that recomputes
    // each run's seed, so the two must change together.
    BalanceOptions Options(int jobs, const std::string& folder) {
        BalanceOptions options;
        options.runs = 3;
        options.jobs = jobs;
        options.seed = 11;
        options.progress = false;
        options.reportDir = (data.Path() / folder).string();
        return options;
    }

    Testing::TempDataDirectory data;
    DataTesting::ScopedAssetFolder assets{TwoLevels()};
    const std::unique_ptr<Game::Data::GameParameter> design = Game::Data::GameParameter::Load(assets.Assets());
};

TEST_F(BalanceTest, MoreRunsThanMemoryHoldsAreRefusedInOneLineBeforeAnyIsPlayed) {
    BalanceOptions options = Options(1, "huge");
    // Two levels × three skills × 1,000,000,000 runs gives the 6000000000 in the message. The
    // 2040.0 GB comes to 340 bytes a run, so this text changes if the size counted for a run does.
    options.runs = 1'000'000'000;
    std::ostringstream out, errors;

    EXPECT_EQ(App::RunBalance(options, *design, out, errors), App::UsageOrFileError);

    const std::string said = errors.str();
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("6000000000 runs would hold about 2040.0 GB in memory"), std::string::npos) << said;
    // The missing folder shows that the refusal comes before anything is written.
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "huge"));
}

TEST_F(BalanceTest, EveryRunOfTheReportIsWhatItsSeedPlaysAndTheAveragesAreTheirs) {
    std::ostringstream out, errors;
    ASSERT_EQ(App::RunBalance(Options(4, "report"), *design, out, errors), App::Success) << errors.str();
    const auto runs = ReadCsv(ReadText(data.Path() / "report" / "runs.csv"));
    // Two levels, three skills and three runs make 18 rows.
    ASSERT_EQ(runs.size(), 2u * 3u * 3u);

    // Each run again, alone in this process, from the seed the report gives it.
    std::map<std::pair<std::string, std::string>, std::pair<double, int>> stars;
    for (const auto& row : runs) {
        SCOPED_TRACE(row.at("level") + " " + row.at("skill") + " " + row.at("run"));
        // The report counts levels and runs from 1, the job from 0, so level "2" run "3" becomes
        // level index 1 and run 2.
        const BalanceJob job{std::stoi(row.at("level")) - 1, SkillNamed(row.at("skill")), std::stoi(row.at("run")) - 1,
                             static_cast<std::uint32_t>(std::stoul(row.at("seed")))};
        // The seed is a function of the base seed, level, skill and run alone, which is what lets
        // a single row be replayed.
        EXPECT_EQ(job.seed, App::BalanceSeed(11, job.levelIndex, job.skill, job.run));
        const BalanceRunResult alone = App::PlayBalanceRun(job, *design, data.Path());
        EXPECT_TRUE(alone.finished);
        EXPECT_EQ(std::to_string(alone.kills), row.at("kills"));
        EXPECT_EQ(std::to_string(alone.through), row.at("through"));
        EXPECT_EQ(std::to_string(alone.stars), row.at("stars"));
        EXPECT_EQ(std::to_string(alone.shots), row.at("shots"));
        // Seconds went through decimal text, so they are compared within a tolerance, while the
        // counts above must match exactly.
        EXPECT_NEAR(alone.seconds, std::stod(row.at("seconds")), 0.001);
        // The first use of a key creates a zero sum and count. The sum is a double, so the
        // division further down keeps its fraction.
        auto& [sum, count] = stars[{row.at("level"), row.at("skill")}];
        sum += alone.stars;
        ++count;
    }

    const auto levels = ReadCsv(ReadText(data.Path() / "report" / "levels.csv"));
    ASSERT_EQ(levels.size(), 2u * 3u);
    for (const auto& row : levels) {
        SCOPED_TRACE(row.at("level") + " " + row.at("skill"));
        const auto& [sum, count] = stars.at({row.at("level"), row.at("skill")});
        EXPECT_NEAR(std::stod(row.at("stars")), sum / count, 0.001);
        EXPECT_EQ(row.at("breather"), row.at("level") == "1" ? "1" : "0");
    }
    const std::string page = ReadText(data.Path() / "report" / "index.html");
    std::size_t charts = 0;
    // Searching again from one past the last match counts each opening svg tag once.
    for (std::size_t at = page.find("<svg"); at != std::string::npos; at = page.find("<svg", at + 1)) ++charts;
    EXPECT_EQ(charts, 3u) << "stars, enemies through and level length";
}

TEST_F(BalanceTest, OneWorkerAndManyGiveTheSameRuns) {
    std::ostringstream out, errors;
    ASSERT_EQ(App::RunBalance(Options(1, "one"), *design, out, errors), App::Success) << errors.str();
    ASSERT_EQ(App::RunBalance(Options(5, "five"), *design, out, errors), App::Success) << errors.str();
    // Comparing whole files also covers row order: rows must not come out in the order in which
    // the workers finish.
    EXPECT_EQ(ReadText(data.Path() / "one" / "runs.csv"), ReadText(data.Path() / "five" / "runs.csv"));
}

// Level index 1 is the rush. The two skills get separate seeds, 100 to 102 and 200 to 202, fixed
// so that the outcome repeats.
TEST_F(BalanceTest, ThePerfectBotHoldsTheRushThatTheCarelessSwiperDoesNot) {
    double careless = 0.0;
    for (int run = 0; run < 3; ++run) {
        const BalanceRunResult perfect =
            App::PlayBalanceRun({1, BotSkill::Perfect, run, 100u + run}, *design, data.Path());
        EXPECT_EQ(perfect.stars, 3) << "run " << run;
        EXPECT_EQ(perfect.through, 0) << "run " << run;
        careless += App::PlayBalanceRun({1, BotSkill::Careless, run, 200u + run}, *design, data.Path()).stars;
    }
    // With three runs, a total of 7 stars passes (2.33 on average) and 8 does not (2.67), so the
    // careless bot has to lose at least two stars in all.
    EXPECT_LT(careless / 3.0, 2.5);
}

// Builds a summary in which each skill has three stars and the same length, then lowers the
// careless skill alone. The override must follow the loop, which would otherwise reset it.
// `perfectSeconds` goes to all the skills despite its name.
App::LevelSummary Level(int index, double careless, bool breather = false, double perfectSeconds = 30.0) {
    App::LevelSummary level;
    level.levelIndex = index;
    level.breather = breather;
    for (App::SkillSummary& skill : level.skills) {
        skill.runs = 10;
        skill.stars = 3.0;
        skill.seconds = skill.longestSeconds = perfectSeconds;
    }
    level.skills[static_cast<std::size_t>(BotSkill::Careless)].stars = careless;
    return level;
}

TEST(BalanceCurveTest, ChecksNameTheLevelsThatBreakTheCurve) {
    struct Case {
        const char* what;
        std::vector<App::LevelSummary> levels;
        std::vector<bool> passed;  // in the order of CheckCurve's checks
        std::string named;         // a level the failing check names, if any
    };
    // Each failing case breaks one check and leaves the other five passing. The values lie close
    // to the limits: a 61-second level fails where 30 passes, a first level of 2.8 stars fails
    // where 3.0 passes, and a hardest level of 0.5 fails where 1.0 passes. Names in the messages
    // count from 1, so index 4 is found as ": 5".
    const std::vector<Case> cases = {
        {"a falling curve", {Level(0, 3.0), Level(1, 2.4), Level(2, 1.8), Level(3, 1.0)}, {1, 1, 1, 1, 1, 1}, ""},
        // Level 5 is 0.6 above the average of levels 2 to 4 (1.4).
        {"an unmarked easy level",
         {Level(0, 3.0), Level(1, 1.8), Level(2, 1.4), Level(3, 1.0), Level(4, 2.0)},
         {1, 1, 1, 1, 0, 1},
         ": 5"},
        {"the same level marked as a breather",
         {Level(0, 3.0), Level(1, 1.8), Level(2, 1.4), Level(3, 1.0), Level(4, 2.0, true)},
         {1, 1, 1, 1, 1, 1},
         ""},
        {"a level too long for the perfect bot",
         {Level(0, 3.0), Level(1, 2.0, false, 61.0), Level(2, 1.0)},
         {1, 0, 1, 1, 1, 1},
         ": 2"},
        {"a hardest level far below one star", {Level(0, 3.0), Level(1, 2.0), Level(2, 0.5)}, {1, 1, 1, 0, 1, 1}, ""},
        {"a first level the careless swiper loses",
         {Level(0, 2.8), Level(1, 2.0), Level(2, 1.0)},
         {1, 1, 0, 1, 1, 1},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<App::BalanceCheck> checks = App::CheckCurve(c.levels);
        // Fatal, because the loop below indexes both lists with the same counter.
        ASSERT_EQ(checks.size(), c.passed.size());
        for (std::size_t i = 0; i < checks.size(); ++i) {
            EXPECT_EQ(checks[i].passed, c.passed[i]) << checks[i].text;
            if (!checks[i].passed && !c.named.empty()) {
                EXPECT_NE(checks[i].text.find(c.named), std::string::npos) << checks[i].text;
            }
        }
    }
}

TEST_F(BalanceTest, WithTheEconomyEachBotPlaysTheLevelsInARowAndTheReportShowsItsMoney) {
    BalanceOptions options = Options(2, "economy");
    // With one campaign for each skill, the averages in the report are that campaign's own
    // figures, so the money can be compared exactly.
    options.runs = 1;
    options.economy = true;
    const std::vector<BalanceJob> jobs = App::BalanceJobs(options, *design);
    // The economy makes one job for each skill, covering both levels, instead of one for each
    // level and skill, because money has to carry over from level to level.
    ASSERT_EQ(jobs.size(), std::size(App::AllBotSkills));
    for (const BalanceJob& job : jobs) EXPECT_EQ(job.campaignLevels, 2);

    std::ostringstream out, errors;
    ASSERT_EQ(App::RunBalance(options, *design, out, errors), App::Success) << errors.str();
    EXPECT_NE(out.str().find("3 campaigns of 2 levels"), std::string::npos) << out.str();
    const auto rows = ReadCsv(ReadText(data.Path() / "economy" / "economy.csv"));
    // The report still has a row for each level and skill: two levels × three skills, six rows.
    ASSERT_EQ(rows.size(), 2 * std::size(App::AllBotSkills));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.at("level") + " " + row.at("skill"));
        EXPECT_GE(std::stod(row.at("attempts")), 1.0);
        // The calm first level is cleared by every bot and pays 5 a kill for its three scouts.
        if (row.at("level") == "1") {
            EXPECT_EQ(std::stod(row.at("earned")), 15.0);
        }
        if (row.at("level") == "2" && row.at("skill") == "perfect") {
            // The first level's 15 buy nothing (the cheapest level costs 40) and are carried on.
            EXPECT_EQ(std::stod(row.at("spent")), 0.0);
            EXPECT_GT(std::stod(row.at("earned")), 0.0);
            // Money is what was carried in plus what this level paid, as nothing was spent: 15 +
            // earned.
            EXPECT_EQ(std::stod(row.at("money")), 15.0 + std::stod(row.at("earned")));
        }
    }
    EXPECT_NE(ReadText(data.Path() / "economy" / "index.html").find("<h2>Economy</h2>"), std::string::npos);
}

TEST(BalanceCommandLineTest, TheSubcommandTakesItsOptionsAndRefusesWrongOnes) {
    const char* args[] = {"brackwall", "balance", "--runs", "7", "--levels", "3", "--jobs", "2", "--seed", "9",
                          "--out", "somewhere", "--no-progress"};
    std::ostringstream out, errors;
    const App::ParsedCommandLine parsed = App::ParseCommandLine(std::size(args), args, out, errors);
    // An exit code that is set means the program should stop; a successful parse leaves it empty.
    ASSERT_FALSE(parsed.exitCode) << errors.str();
    EXPECT_TRUE(parsed.options.balance);
    const BalanceOptions& balance = parsed.options.balanceOptions;
    EXPECT_EQ(balance.runs, 7);
    EXPECT_EQ(balance.levels, 3);
    EXPECT_EQ(balance.jobs, 2);
    EXPECT_EQ(balance.seed, 9u);
    EXPECT_EQ(balance.reportDir, "somewhere");
    EXPECT_FALSE(balance.progress);

    const char* noRuns[] = {"brackwall", "balance", "--runs", "0"};
    const App::ParsedCommandLine refused = App::ParseCommandLine(std::size(noRuns), noRuns, out, errors);
    EXPECT_EQ(refused.exitCode, App::UsageOrFileError);
    // The message has to name the option that was refused, not just report a failure.
    EXPECT_NE(errors.str().find("--runs"), std::string::npos) << errors.str();
}

}  // namespace
