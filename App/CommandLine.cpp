/*
 * Turns the words of the command line into Options, or into an exit code with a message when there
 * is nothing to run. The options are declared on a CLI11 parser that writes straight into the
 * Options fields, with validators for the texts that need a form of their own. A check of the raw
 * words for missing values goes before the parse. After it, the replay of a report run, the
 * balance report and a showcase are told apart in that order, and defaults that depend on several
 * options are filled in last.
 */
#include "App/CommandLine.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "App/ExitCode.h"
#include "App/Showcases/Showcase.h"
#include "App/WindowSize.h"

namespace App {

namespace {

// Counts of frames and levels: a billion frames is half a year of play at 60 a second.
constexpr int LargestCount = 1'000'000'000;

// A CLI11 validator returns an empty string to accept the text, and otherwise the message to show.
const CLI::Validator WindowSizeText(
    [](std::string& text) -> std::string {
        return ParseWindowSize(text) ? std::string() : "expected WIDTHxHEIGHT in points, e.g. 540x960";
    },
    "");

// Takes whole numbers from 1 to LargestCount, a range that also fits an int.
const CLI::Validator Count(
    [](std::string& text) -> std::string {
        std::size_t end = 0;
        long long value = 0;
        try {
            value = std::stoll(text, &end);
        } catch (const std::exception&) {
            end = 0;
        }
        // stoll stops at the first character it cannot use, so "12x" gives 12 with end at 2 of 3
        // and is refused here. Text without a number, or too large for long long, throws and
        // leaves end at 0, which is refused too.
        if (end != text.size() || end == 0 || value < 1 || value > LargestCount) {
            return "expected a whole number from 1 to " + std::to_string(LargestCount);
        }
        return {};
    },
    "");

// A headless showcase runs a minute of play unless told otherwise.
constexpr int ShowcaseFrames = 3600;

// Names are padded to 12 columns. The subtraction is unsigned, so a showcase's name must not be
// longer than 12 characters.
void ListShowcases(std::ostream& out) {
    out << "Showcases (brackwall --showcase NAME):\n";
    for (const Showcases::Showcase& showcase : Showcases::All()) {
        out << "  " << showcase.name << std::string(12 - showcase.name.size(), ' ') << showcase.summary << "\n";
    }
}

// Whether `--showcase` was followed by an empty word (`--showcase ""`, `--showcase=`).
bool GaveEmptyValue(int argc, const char* const* argv) {
    // The raw words are read again because the parsed value is empty both for `--showcase` alone
    // and for an empty name.
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--showcase=" || (word == "--showcase" && i + 1 < argc && argv[i + 1][0] == '\0')) return true;
    }
    return false;
}

// An option that needs a value takes the next word only when that word is no option: `--trace
// --data-dir DIR` is a trace without its file, not a trace written to a file named "--data-dir".
// A value that does begin with "--" is given as `--trace=--odd-name`. No option takes an empty
// value. Every option of the program and of its commands keeps these rules, a new one too: the
// line that says which option breaks them, or nullopt.
std::optional<std::string> OptionMissingItsValue(const CLI::App& cli, int argc, const char* const* argv) {
    const auto missing = [](const std::string& name, std::string_view next) {
        const std::string hint =
            next.starts_with("--") ? fmt::format("one beginning with -- is written {}=VALUE; ", name) : "";
        return fmt::format("brackwall: {}: missing its value ({}brackwall --help lists the options)\n", name, hint);
    };
    // The parser whose options are looked up: first the program's, then that of a command once its
    // name has been met. `--levels` exists on both, so the lookup has to follow the command.
    const CLI::App* command = &cli;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        // By convention a bare `--` ends the options, so nothing after it is checked.
        if (word == "--") break;
        if (!word.starts_with("--")) {
            const std::vector<const CLI::App*> named =
                command->get_subcommands([&](const CLI::App* sub) { return sub->get_name() == word; });
            if (!named.empty()) command = named.front();
            continue;
        }
        const std::size_t equals = word.find('=');
        const std::string name(word.substr(0, equals));
        const CLI::Option* option = command->get_option_no_throw(name);
        // Left to the parse: names it does not know, which it reports itself, and options that can
        // stand without a value, such as flags and `--showcase`.
        if (option == nullptr || option->get_items_expected_min() < 1) continue;
        if (equals != std::string_view::npos) {
            // Only the empty `--trace=` is refused; in the `=` form a value may begin with `--`.
            if (equals + 1 == word.size()) return missing(name, {});
            continue;
        }
        const std::string_view next = i + 1 < argc ? argv[i + 1] : "";
        if (next.empty() || next.starts_with("--")) return missing(name, next);
        // Without this skip a value would be read as a word of its own: in `--data-dir balance`
        // the folder's name would be taken for the command.
        ++i;  // its value
    }
    return std::nullopt;
}
// The first four fields of a line of the balance report's runs.csv: level (from 1), skill, run and
// seed; whatever follows them is left alone, so a whole line may be given.
std::optional<BalanceJob> ParseReplayRun(const std::string& row) {
    // Cuts at most four fields. "30,careless,7,123456" gives "30", "careless", "7" and "123456";
    // in a whole line the fourth field ends at its comma. A line that ends sooner leaves fewer
    // than four and is refused.
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t comma = row.find(','); fields.size() < 4; comma = row.find(',', start)) {
        fields.push_back(row.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (fields.size() < 4) return std::nullopt;
    // The whole field must be one number within the bounds, so "7x", an empty field and a number
    // too large for long long all give nullopt.
    const auto whole = [](const std::string& text, long long low, long long high) -> std::optional<long long> {
        std::size_t end = 0;
        long long value = 0;
        try {
            value = std::stoll(text, &end);
        } catch (const std::exception&) {
            return std::nullopt;
        }
        if (end != text.size() || value < low || value > high) return std::nullopt;
        return value;
    };
    // Levels count from 1 in the file, runs from 0. The seed may use the full 32 bits, up to
    // 4294967295. These bounds are what make the narrowing casts below keep the value.
    const std::optional<long long> level = whole(fields[0], 1, LargestCount);
    const std::optional<long long> run = whole(fields[2], 0, LargestCount);
    const std::optional<long long> seed = whole(fields[3], 0, std::numeric_limits<std::uint32_t>::max());
    // The skill must be spelled exactly as BotSkillName writes it.
    const auto skill = std::find_if(std::begin(AllBotSkills), std::end(AllBotSkills),
                                    [&](BotSkill s) { return BotSkillName(s) == fields[1]; });
    if (!level || !run || !seed || skill == std::end(AllBotSkills)) return std::nullopt;
    // Level 30 becomes index 29. campaignLevels is not given and stays 0, so the job is a single
    // level.
    return BalanceJob{static_cast<std::int32_t>(*level - 1), *skill, static_cast<std::int32_t>(*run),
                      static_cast<std::uint32_t>(*seed)};
}

// Only checks the form. The option keeps its text, which ParseCommandLine parses again for the job
// once the command is known.
const CLI::Validator ReplayRunText(
    [](std::string& text) -> std::string {
        return ParseReplayRun(text) ? std::string()
                                    : "expected the start of a line of runs.csv: LEVEL,SKILL,RUN,SEED (e.g. "
                                      "30,careless,7,123456)";
    },
    "");

const CLI::Validator NotEmpty([](std::string& text) -> std::string { return text.empty() ? "must not be empty" : ""; },
                              "");

}  // namespace

// Sets exitCode when the program is to end at once: the help and the list of showcases end well, a
// wrong command line with UsageOrFileError. Otherwise exitCode is left alone and the options
// describe what to run. Output goes only to the two streams handed in.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& errors) {
    ParsedCommandLine parsed;
    Options& options = parsed.options;
    CLI::App cli{"brackwall - swipe the bullets, fire the cannons, hold the two lanes."};
    // The size is first taken as text and split into width and height after the parse. Most other
    // options are bound to their field directly.
    std::string windowSize;
    CLI::Option* headless =
        cli.add_flag("--headless", options.headless, "Run without a window, on the virtual clock (60 frames a second)");
    cli.add_flag("--verbose", options.verbose, "Write every log message to the console, not only warnings and errors");
    cli.add_flag("--bot", options.bot, "Let the bot play, through the same touch input a player uses");
    cli.add_flag("--economy", options.economy,
                 "Play with the upgrade economy: the shop before each level, the score tower and the result screen "
                 "after it (default: Assets/Product/Product.json's \"economy\")");
    // The pointers to some options are kept, for the rules between options (needs, excludes) and
    // to ask after the parse whether an option was given.
    CLI::Option* frames = cli.add_option("--frames", options.frames, "Stop after this many frames")->check(Count);
    cli.add_option("--levels", options.levels, "Stop once this many levels are completed")->check(Count);
    CLI::Option* startLevel =
        cli.add_option("--level", options.startLevel,
                       "Start at level N (from 1) instead of the saved level; play is saved from there as usual")
            ->check(Count)
            ->type_name("N");
    CLI::Option* seed = cli.add_option("--seed", options.seed, "Seed of the random numbers (the bot's and the game's)");
    cli.add_option("--data-dir", options.dataDir,
                   "Folder for saved progress and settings (default: $BRACKWALL_DATA_DIR, else the XDG data home; "
                   "the bot, a replay and a screenshot use a temporary folder)")
        ->type_name("DIR");
    cli.add_option("--record", options.recordFile, "Write the run's timed touches to FILE (JSON Lines)")
        ->type_name("FILE");
    cli.add_option("--replay", options.replayFile, "Play the touches recorded in FILE instead of live input")
        ->type_name("FILE");
    cli.add_option("--trace", options.traceFile, "Write the game's events with game times to FILE (JSON Lines)")
        ->type_name("FILE");
    cli.add_option("--sdk-config", options.sdkConfigFile,
                   "Configuration of the SDK stand-ins (ads, analytics, attribution; default Assets/Sdk/sdk.json)")
        ->type_name("FILE");
    cli.add_option("--window", windowSize, "Size of the window in points (default 540x960)")
        ->check(WindowSizeText)
        ->type_name("WxH")
        ->excludes(headless);
    // Needs `--frames`, which says which frame to write. Like `--window` and `--fixed-clock`, it
    // concerns the window and so cannot go with `--headless`.
    cli.add_option("--screenshot", options.screenshotFile,
                   "Run --frames N frames on the virtual clock, write frame N to FILE (PNG) and exit")
        ->type_name("FILE")
        ->needs(frames)
        ->excludes(headless);
    cli.add_flag("--fixed-clock", options.fixedClock,
                 "Step every frame of the window 1/60 s, as fast as it goes and silent, as --headless does")
        ->excludes(headless);

    // With 0 or 1 values the name may be left out. Whether the option was given at all is then
    // told by its count, not by its text.
    CLI::Option* showcase =
        cli.add_option("--showcase", options.showcase,
                       "Open a component's showcase scene instead of the game; without NAME, list them")
            ->expected(0, 1)
            ->type_name("[NAME]");
    // The program's own `--levels`; the one of the balance command is a separate option, added
    // below.
    CLI::Option* levels = cli.get_option("--levels");

    // `brackwall balance`: the designers' report on the levels, instead of a game.
    BalanceOptions& balance = options.balanceOptions;
    // These options write to balanceOptions, so `--levels 5` before the word balance limits the
    // game and after it the report.
    CLI::App* balanceCommand =
        cli.add_subcommand("balance", "Play every level many times with bots of three skills and write a report "
                                      "(HTML with charts, CSV of every run)");
    balanceCommand->add_option("--runs", balance.runs, "Runs per level and skill (default 50)")->check(Count);
    balanceCommand->add_option("--levels", balance.levels, "Only the first N levels (default: all)")->check(Count);
    balanceCommand->add_option("--jobs", balance.jobs, "Worker processes (default: one per core)")->check(Count);
    balanceCommand->add_option("--seed", balance.seed, "Base seed of the runs (default 1)");
    balanceCommand->add_option("--out", balance.reportDir, "Folder of the report (default balance-report)")
        ->type_name("DIR");
    // The flag says no while the field says yes, so it is held here and turned round after the
    // parse.
    bool noProgress = false;
    balanceCommand->add_flag("--no-progress", noProgress, "Do not draw the progress bar");
    std::string replayRun;
    balanceCommand
        ->add_option("--replay-run", replayRun,
                     "Play one run of the report again in the window: a line of runs.csv, or its first four "
                     "fields LEVEL,SKILL,RUN,SEED")
        ->check(ReplayRunText)
        ->type_name("ROW");
    balanceCommand->add_flag("--economy", balance.economy,
                             "Each bot plays the levels in a row with the upgrade economy: money earned and spent, "
                             "stat levels reached");

    // Has to come after the last option is added, since it looks the names up in the parser, and
    // before the parse, which could take the next option for a value.
    if (const std::optional<std::string> line = OptionMissingItsValue(cli, argc, argv)) {
        errors << *line;
        parsed.exitCode = UsageOrFileError;
        return parsed;
    }
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help is a "parse error" that succeeds.
        if (error.get_exit_code() == 0) {
            // CLI11 prints the help to out and returns its exit code, 0.
            parsed.exitCode = cli.exit(error, out, errors);
            return parsed;
        }
        errors << "brackwall: " << error.what() << " (brackwall --help lists the options)\n";
        parsed.exitCode = UsageOrFileError;
        return parsed;
    }

    // Tells a seed given on the command line from the default, even when the two are equal. The
    // balance command's `--seed` does not count here.
    options.seedGiven = seed->count() > 0;
    options.machineNetwork = options.PlayerWatches();
    // Comes before the report's branch, as this run opens the game and must not set
    // options.balance. The text has passed ReplayRunText, so the parse below gives a job and can
    // be dereferenced. A row for level 30 holds index 29 and starts level 30 again.
    if (balanceCommand->parsed() && !replayRun.empty()) {
        // The window plays it as the report did: the job's bot and seed, one level, frames of
        // 1/60 s.
        options.replayRun = ParseReplayRun(replayRun);
        options.bot = true;
        options.levels = 1;
        options.startLevel = options.replayRun->levelIndex + 1;
        options.seed = options.replayRun->seed;
        return parsed;
    }
    // Returns before the defaults for games and showcases, which a report does not use.
    if (balanceCommand->parsed()) {
        options.balance = true;
        balance.progress = !noProgress;
        return parsed;
    }
    if (showcase->count() > 0) {
        // `--showcase` alone lists them; `--showcase ""` names none.
        if (options.showcase.empty() && !GaveEmptyValue(argc, argv)) {
            ListShowcases(out);
            parsed.exitCode = Success;
            return parsed;
        }
        // An empty name arrives here too and is looked up like any other.
        if (!Showcases::Find(options.showcase)) {
            errors << "brackwall: --showcase: no showcase named \"" << options.showcase
                   << "\" (brackwall --showcase lists them)\n";
            parsed.exitCode = UsageOrFileError;
            return parsed;
        }
        // Refused rather than ignored, so that a level count given with a showcase does not go
        // unnoticed.
        for (const CLI::Option* option : {levels, startLevel}) {
            if (option->count() == 0) continue;
            errors << "brackwall: " << option->get_name() << " counts the game's levels; a showcase has none "
                   << "(brackwall --help lists the options)\n";
            parsed.exitCode = UsageOrFileError;
            return parsed;
        }
        // 3600 frames at 60 a second are one minute. An explicit `--frames` is kept, and a replay
        // gets no limit from here.
        if (options.headless && options.frames == 0 && options.replayFile.empty()) options.frames = ShowcaseFrames;
    }
    // Text that was given has already passed WindowSizeText. When there is no size to read, the
    // width and height keep their defaults.
    if (const std::optional<WindowSize> size = ParseWindowSize(windowSize)) {
        options.windowWidth = size->width;
        options.windowHeight = size->height;
    }
    // A headless game with no limit of its own gets one, as there is no window to close: 10 levels
    // with the bot, 1 without. A showcase had its limit set above, and a replay is left without a
    // level count.
    if (options.headless && options.showcase.empty() && options.frames == 0 && options.levels == 0 &&
        options.replayFile.empty()) {
        options.levels = options.bot ? 10 : 1;
    }
    return parsed;
}

}  // namespace App
