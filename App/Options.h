#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "App/BalanceRun.h"
#include "Engine/Storage/Assets.h"
#include "Sdk/Runtime/SdkConfig.h"

namespace App {

// What `brackwall balance` was asked for.
struct BalanceOptions {
    int runs = 50;           // per level and skill
    int levels = 0;          // the first this many levels; 0: all
    int jobs = 0;            // worker processes; 0: one per core
    std::uint32_t seed = 1;  // base seed of the runs
    std::string reportDir = "balance-report";
    bool progress = true;    // the progress bar while it runs (on a terminal)
    // Each bot plays the levels one after another with the upgrade economy, its money and stat
    // levels carried from level to level, instead of every level on its own from a fresh start.
    bool economy = false;
};

// What the command line asked for.
struct Options {
    static constexpr int DefaultWindowWidth = 540;
    static constexpr int DefaultWindowHeight = 960;

    bool headless = false;
    bool bot = false;
    int frames = 0;  // 0: no frame limit
    int levels = 0;  // 0: no level limit
    int startLevel = 0;  // `--level N`: the first level played, from 1; 0: the saved one
    std::uint32_t seed = 1;
    bool seedGiven = false;  // --seed was on the command line
    std::string dataDir;
    // The folder given (or chosen by default) when this run plays on a temporary copy of it because
    // another game holds it; outputs keep away from it too.
    std::string copiedDataDir;
    std::string recordFile;
    std::string replayFile;
    std::string traceFile;
    // Every log message on the console, not only warnings and errors.
    bool verbose = false;
    // The SDK stand-ins' configuration file; empty: Assets/Sdk/sdk.json.
    std::string sdkConfigFile;
    // What that file says, read by main before the run (the defaults until then).
    Sdk::SdkConfig sdkConfig;
    // The program's assets folder, set by main (the source tree's in a build); empty: the
    // program's own (Engine::Assets::DefaultRoot). The run's world reads its assets there.
    std::string assetsDir;
    Engine::Assets RunAssets() const { return assetsDir.empty() ? Engine::Assets() : Engine::Assets(assetsDir); }
    // The design data, loaded once by main before the run; null: the run's world loads its own
    // from the assets.
    std::shared_ptr<const Game::Data::GameParameter> design;
    // The window, in points.
    int windowWidth = DefaultWindowWidth;
    int windowHeight = DefaultWindowHeight;
    // A PNG of the last frame (of `frames`, run on the virtual clock), written before the exit.
    std::string screenshotFile;
    // `--fixed-clock`: a window's frames step 1/60 s each, as fast as the machine goes, silent, as
    // a headless run's do: the same game as headless, drawn.
    bool fixedClock = false;

    // Levels with the upgrade economy: `--economy`, or "economy": true in Assets/Product/Product.json.
    bool economy = false;

    // `--showcase NAME`: that showcase's scene instead of the game.
    std::string showcase;

    // `brackwall balance`: the balance report instead of a game.
    bool balance = false;
    BalanceOptions balanceOptions;
    // `brackwall balance --replay-run ROW`: that run of the report played again, its bot at its
    // seed on its level, without the framework, as the report played it.
    std::optional<BalanceJob> replayRun;

    // The run repeats exactly: a seed was given, or the bot or a replay plays. Only then are the
    // framework's draws (a new install's A/B groups) taken from the seed; a player's start takes
    // them from the system's entropy, so that installs do not all fall in one group.
    bool Repeatable() const { return seedGiven || bot || !replayFile.empty(); }

    // A person plays in the window: no bot, no replay, no picture on the virtual clock.
    bool PlayerWatches() const { return !headless && !bot && replayFile.empty() && screenshotFile.empty(); }
    // The device's network is this machine's, as the command line sets it for a run the player
    // watches. Otherwise (tests, tools, headless runs) the SDK configuration's alone decides,
    // so that nothing ever waits on this machine's routes.
    bool machineNetwork = false;
};

}  // namespace App
