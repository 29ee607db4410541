// The command line as a user meets it: wrong options end with one short line and one exit
// code, and the tools keep away from the player's saved progress.

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "App/CommandLine.h"
#include "App/ExitCode.h"
#include "App/RunDataFolder.h"
#include "tests/Support/ScopedEnvironment.h"

namespace {

// Keeps both output streams beside the parsed value, since where a text lands matters as much as
// what it says: help belongs in out, complaints in errors. An empty parsed.exitCode means the run
// goes ahead.
struct ParseResult {
    App::ParsedCommandLine parsed;
    std::string out;
    std::string errors;
};

// Takes its list by value because it puts the program name in front: {"--levels", "2"} is parsed
// as three arguments, with "brackwall" at index 0.
ParseResult Parse(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "brackwall");
    std::vector<const char*> argv;
    // These pointers reach into the strings of arguments, so they are taken after the insert, and
    // the list must not change again before the parse. No null pointer closes argv here; the count
    // alone marks its end.
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    std::ostringstream out;
    std::ostringstream errors;
    ParseResult run;
    run.parsed = App::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out, errors);
    run.out = out.str();
    run.errors = errors.str();
    return run;
}

TEST(CommandLineTest, EveryUsageErrorIsOneShortLineAndTheUsageExitCode) {
    // Each row should fail for its own reason: a count of zero or below, a number too large
    // (99999999999 is past the 2147483647 of a 32-bit int), a fraction or word for a whole number,
    // an empty value, a missing value, an unknown option, or options that do not fit together. A
    // new kind of wrong input belongs here as one more row.
    const std::vector<std::vector<std::string>> wrong = {
        {"--frames", "0"},          {"--frames", "-3"},           {"--frames", "1e400"},
        {"--levels", "99999999999"}, {"--levels", "two"},          {"--seed", "-1"},
        {"--level", "0"},            {"--level", "3.5"},
        {"--data-dir", ""},          {"--trace", ""},              {"--bogus"},
        {"--seed", ""},              {"--seed="},                  {"--trace"},
        {"--trace", "--data-dir", "dir"}, {"--frames", "--levels", "3"}, {"balance", "--out", "--runs", "3"},
        {"--window", "540"},         {"--headless", "--window", "540x960"}, {"--screenshot", "a.png"},
    };
    for (const std::vector<std::string>& arguments : wrong) {
        // A failure is labelled with the first two words of the row, such as "--frames 0". The
        // size check is for rows of one word, like {"--bogus"}, where arguments[1] would read past
        // the end.
        SCOPED_TRACE(arguments.front() + (arguments.size() > 1 ? " " + arguments[1] : ""));
        const ParseResult run = Parse(arguments);
        // Fatal, because the next line dereferences the optional.
        ASSERT_TRUE(run.parsed.exitCode);
        EXPECT_EQ(*run.parsed.exitCode, App::UsageOrFileError);
        // One newline covers two rules: the message ends its line, and it does not spill onto a
        // second. With that newline counted, it has at most 159 characters.
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
        EXPECT_LT(run.errors.size(), 160u) << run.errors;
        EXPECT_NE(run.errors.find("--help"), std::string::npos);
    }
}

TEST(CommandLineTest, AnOptionFollowedByAnotherIsMissingItsValueAndTheEqualsFormGivesAnOddOne) {
    const ParseResult missing = Parse({"--headless", "--trace", "--data-dir", "dir"});
    ASSERT_TRUE(missing.parsed.exitCode);
    EXPECT_EQ(missing.errors, "brackwall: --trace: missing its value (one beginning with -- is written --trace=VALUE; "
                              "brackwall --help lists the options)\n");

    // The equals sign binds whatever follows it, so "--data-dir" becomes the trace file's name
    // here, while the separate --data-dir after it is still read as an option and takes "dir".
    const ParseResult odd = Parse({"--headless", "--trace=--data-dir", "--data-dir", "dir"});
    EXPECT_FALSE(odd.parsed.exitCode) << odd.errors;
    EXPECT_EQ(odd.parsed.options.traceFile, "--data-dir");
    EXPECT_EQ(odd.parsed.options.dataDir, "dir");
    // A value and the option after it read as before.
    const ParseResult seeded = Parse({"--seed", "7", "--bot"});
    EXPECT_FALSE(seeded.parsed.exitCode) << seeded.errors;
    EXPECT_EQ(seeded.parsed.options.seed, 7u);
    EXPECT_TRUE(seeded.parsed.options.bot);
}

TEST(CommandLineTest, ABalanceRunToReplayIsTheStartOfALineOfItsReport) {
    // The first four fields are level, skill, run and seed. The rest of the report's row is left
    // on, so that a whole line can be pasted.
    const ParseResult row = Parse({"balance", "--replay-run", "30,careless,7,123456,104,90,14,2,400,52.583,1"});
    ASSERT_FALSE(row.parsed.exitCode) << row.errors;
    const App::Options& options = row.parsed.options;
    ASSERT_TRUE(options.replayRun);
    // Levels count from 1 in the report and from 0 in levelIndex, so 30 becomes 29 here, while
    // startLevel below keeps the 30.
    EXPECT_EQ(options.replayRun->levelIndex, 29);
    EXPECT_EQ(options.replayRun->skill, App::BotSkill::Careless);
    EXPECT_EQ(options.replayRun->run, 7);
    EXPECT_EQ(options.replayRun->seed, 123456u);
    EXPECT_FALSE(options.balance) << "it plays the run instead of making a report";
    EXPECT_TRUE(options.bot);
    // The row is turned into ordinary run options: the bot plays one level, number 30, from seed
    // 123456.
    EXPECT_EQ(options.levels, 1);
    EXPECT_EQ(options.startLevel, 30);
    EXPECT_EQ(options.seed, 123456u);

    // In turn: too few fields, a level below 1, an unknown skill, a negative run, a seed one past
    // the largest 32-bit value (4294967295), and the report's heading pasted in place of a row.
    for (const char* wrong : {"30,careless,7", "0,human,1,5", "3,sloppy,1,5", "3,human,-1,5", "3,human,1,4294967296",
                              "level,skill,run,seed"}) {
        SCOPED_TRACE(wrong);
        const ParseResult run = Parse({"balance", "--replay-run", wrong});
        ASSERT_TRUE(run.parsed.exitCode);
        EXPECT_EQ(*run.parsed.exitCode, App::UsageOrFileError);
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    }
}

TEST(CommandLineTest, HelpListsTheOptionsAndSucceeds) {
    const ParseResult run = Parse({"--help"});
    // Help sets an exit code too, so a set code means that the program ends here, not that
    // something failed.
    ASSERT_TRUE(run.parsed.exitCode);
    EXPECT_EQ(*run.parsed.exitCode, App::Success);
    EXPECT_NE(run.out.find("--data-dir"), std::string::npos);
    EXPECT_TRUE(run.errors.empty());
}

TEST(CommandLineTest, TheEconomyIsOffUnlessAsked) {
    EXPECT_FALSE(Parse({"--headless"}).parsed.options.economy);
    EXPECT_TRUE(Parse({"--headless", "--bot", "--economy"}).parsed.options.economy);
    // A balance report carries its own economy switch in balanceOptions, apart from the one for
    // ordinary runs, so both are checked on and off.
    EXPECT_TRUE(Parse({"balance", "--economy"}).parsed.options.balanceOptions.economy);
    EXPECT_FALSE(Parse({"balance"}).parsed.options.balanceOptions.economy);
}

TEST(CommandLineTest, AHeadlessRunWithoutALimitPlaysOneLevelOrTenWithTheBot) {
    EXPECT_EQ(Parse({"--headless"}).parsed.options.levels, 1);
    EXPECT_EQ(Parse({"--headless", "--bot"}).parsed.options.levels, 10);
    // A frame limit replaces the default level count: levels becomes 0, and the five frames alone
    // bound the run.
    EXPECT_EQ(Parse({"--headless", "--frames", "5"}).parsed.options.levels, 0);
    const ParseResult sized = Parse({"--window", "720x1280", "--seed", "9"});
    EXPECT_FALSE(sized.parsed.exitCode);
    EXPECT_EQ(sized.parsed.options.windowWidth, 720);
    EXPECT_EQ(sized.parsed.options.seed, 9u);
}

class RunDataFolderTest : public ::testing::Test {
protected:
    // The variable can name a data folder just as --data-dir does. One left set in the shell
    // running the tests would keep the temporary folder from being made.
    void SetUp() override { _environment.Unset("BRACKWALL_DATA_DIR"); }

    Testing::ScopedEnvironment _environment;
};

TEST_F(RunDataFolderTest, ToolsWithoutAFolderPlayInATemporaryOneThatGoesAtTheEnd) {
    // Each of the three options is set alone, to show that any one of them is enough to move a run
    // off the player's folder.
    App::Options bot;
    bot.bot = true;
    App::Options replay;
    replay.replayFile = "run.jsonl";
    App::Options screenshot;
    screenshot.screenshotFile = "frame.png";
    for (const App::Options& options : {bot, replay, screenshot}) {
        std::ostringstream notes;
        // Declared outside the block so that the path outlives the folder object, whose destructor
        // does the removing.
        std::filesystem::path temporary;
        {
            const App::RunDataFolder folder(options, notes);
            ASSERT_TRUE(folder.Ok());
            ASSERT_TRUE(folder.Temporary());
            temporary = *folder.Temporary();
            EXPECT_TRUE(std::filesystem::is_directory(temporary));
            EXPECT_NE(notes.str().find(temporary.string()), std::string::npos) << "the run says where it plays";
        }
        // The folder object is gone by this line, and its directory must have gone with it.
        EXPECT_FALSE(std::filesystem::exists(temporary));
    }
}

TEST_F(RunDataFolderTest, AFolderTheUserNamedIsUsedAsItIs) {
    const std::filesystem::path named = std::filesystem::temp_directory_path() / "brackwall-named-folder-test";
    App::Options bot;
    bot.bot = true;
    bot.dataDir = named.string();
    std::filesystem::create_directories(named);
    {
        std::ostringstream notes;
        const App::RunDataFolder folder(bot, notes);
        EXPECT_FALSE(folder.Temporary()) << "the run's world takes the named folder";
        EXPECT_TRUE(notes.str().empty());
    }
    // Checked after the folder object's destructor, which may remove only a directory it made
    // itself. The test therefore clears this one away on the next line.
    EXPECT_TRUE(std::filesystem::exists(named)) << "never removed";
    std::filesystem::remove_all(named);

    // The directory has just been deleted, so the answer below rests on the variable being set and
    // not on the folder existing.
    _environment.Set("BRACKWALL_DATA_DIR", named.string());
    App::Options fromEnvironment;
    fromEnvironment.bot = true;
    EXPECT_FALSE(App::RunDataFolder::WantsTemporaryFolder(fromEnvironment));
    App::Options player;
    // Cleared again so that the last answer comes from the player's plain options and not from the
    // variable.
    _environment.Unset("BRACKWALL_DATA_DIR");
    EXPECT_FALSE(App::RunDataFolder::WantsTemporaryFolder(player)) << "a player keeps their own progress";
}

}  // namespace

TEST(CommandLineTest, ShowcaseWithoutANameListsEveryShowcaseAndSucceeds) {
    // Left without a value, --showcase asks for the list, where --trace in the same place is a
    // usage error.
    const ParseResult run = Parse({"--showcase"});
    ASSERT_TRUE(run.parsed.exitCode);
    EXPECT_EQ(*run.parsed.exitCode, App::Success);
    for (const char* name : {"powerups", "evaluation", "result", "settings", "prototype"}) {
        // The newline, two spaces and closing space pin the name to the start of a row, so
        // "result" inside some description would not count.
        EXPECT_NE(run.out.find(std::string("\n  ") + name + " "), std::string::npos) << name << " in\n" << run.out;
    }
}

TEST(CommandLineTest, AShowcaseIsChosenByName) {
    const ParseResult windowed = Parse({"--showcase", "result"});
    EXPECT_FALSE(windowed.parsed.exitCode);
    EXPECT_EQ(windowed.parsed.options.showcase, "result");
    // Headless it runs a minute of play, not the game's level count.
    const ParseResult headless = Parse({"--showcase", "prototype", "--headless", "--bot"});
    EXPECT_FALSE(headless.parsed.exitCode);
    // At 60 frames a second, 3600 frames make the minute. The bot's usual ten levels must give way
    // to 0, or the run could end on whichever limit came first.
    EXPECT_EQ(headless.parsed.options.frames, 3600);
    EXPECT_EQ(headless.parsed.options.levels, 0);
}

TEST(CommandLineTest, AWrongShowcaseOrALevelCountWithOneIsOneLineAndTheUsageExitCode) {
    // An empty name is wrong although a missing one is fine: {"--showcase", ""} gives a value, and
    // no showcase has it. The last two rows name a real showcase and fail only for the level
    // option beside it.
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"--showcase", "shop"}, {"--showcase", ""}, {"--showcase", "result", "--levels", "2"},
             {"--showcase", "result", "--level", "30"}}) {
        SCOPED_TRACE(arguments[1]);
        const ParseResult run = Parse(arguments);
        ASSERT_TRUE(run.parsed.exitCode);
        EXPECT_EQ(*run.parsed.exitCode, App::UsageOrFileError);
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    }
    // The message repeats the rejected name in quotes, so a typing slip can be seen at once.
    EXPECT_NE(Parse({"--showcase", "shop"}).errors.find("\"shop\""), std::string::npos);
}
