#include <cstdlib>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "App/HeadlessRun.h"
#include "App/Options.h"
#include "Engine/Storage/Assets.h"
#include "Engine/Storage/DataDirectory.h"
#include "Game/Data/GameParameter.h"

int main(int argc, char** argv) {
    CLI::App cli{"brackwall - swipe the bullets, fire the cannons, hold the two lanes."};
    App::Options options;
    cli.add_flag("--headless", options.headless, "Run without a window, on the virtual clock (60 frames a second)");
    cli.add_flag("--bot", options.bot, "Let the bot play, through the same touch input a player uses");
    cli.add_option("--frames", options.frames, "Stop after this many frames")->check(CLI::PositiveNumber);
    cli.add_option("--levels", options.levels, "Stop once this many levels are completed")->check(CLI::PositiveNumber);
    cli.add_option("--seed", options.seed, "Seed of the random numbers (the bot's and the game's)");
    cli.add_option("--data-dir", options.dataDir,
                   "Folder for saved progress and settings (default: $BRACKWALL_DATA_DIR, else the XDG data home)");
    cli.add_option("--record", options.recordFile, "Write the run's timed touches to FILE (JSON Lines)");
    cli.add_option("--replay", options.replayFile, "Play the touches recorded in FILE instead of live input");
    cli.add_option("--trace", options.traceFile, "Write the game's events with simulated times to FILE (JSON Lines)");
    CLI11_PARSE(cli, argc, argv);

    if (!options.dataDir.empty()) Engine::DataDirectory::SetOverride(options.dataDir);
#ifdef BRACKWALL_SOURCE_ASSETS
    if (std::getenv("BRACKWALL_ASSETS_DIR") == nullptr) Engine::Assets::SetRoot(BRACKWALL_SOURCE_ASSETS);
#endif
    std::string error;
    if (!Game::Data::GameParameter::Load(&error)) {
        std::cerr << "Cannot start: " << error << "\n";
        return 2;
    }

    if (!options.headless) {
        std::cout << "The game window is not part of this build yet; running headless (see --help).\n";
        if (!options.bot && options.replayFile.empty()) options.bot = true;
        if (options.frames == 0 && options.levels == 0) options.levels = 1;
    }
    if (options.headless && options.frames == 0 && options.levels == 0 && options.replayFile.empty()) {
        options.levels = options.bot ? 10 : 1;
    }
    return App::RunHeadless(options, std::cout).exitCode;
}
