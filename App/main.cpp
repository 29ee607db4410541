#include <cstdlib>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "App/HeadlessRun.h"
#include "App/Options.h"
#include "App/WindowSize.h"
#include "App/WindowedRun.h"
#include "Engine/Storage/Assets.h"
#include "Engine/Storage/DataDirectory.h"
#include "Game/Data/GameParameter.h"

namespace {

const CLI::Validator WindowSizeText(
    [](std::string& text) -> std::string {
        return App::ParseWindowSize(text) ? std::string() : "expected WIDTHxHEIGHT in points, e.g. 540x960";
    },
    "");

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"brackwall - swipe the bullets, fire the cannons, hold the two lanes."};
    App::Options options;
    std::string windowSize;
    CLI::Option* headless =
        cli.add_flag("--headless", options.headless, "Run without a window, on the virtual clock (60 frames a second)");
    cli.add_flag("--bot", options.bot, "Let the bot play, through the same touch input a player uses");
    CLI::Option* frames =
        cli.add_option("--frames", options.frames, "Stop after this many frames")->check(CLI::PositiveNumber);
    cli.add_option("--levels", options.levels, "Stop once this many levels are completed")->check(CLI::PositiveNumber);
    cli.add_option("--seed", options.seed, "Seed of the random numbers (the bot's and the game's)");
    cli.add_option("--data-dir", options.dataDir,
                   "Folder for saved progress and settings (default: $BRACKWALL_DATA_DIR, else the XDG data home)")
        ->type_name("DIR");
    cli.add_option("--record", options.recordFile, "Write the run's timed touches to FILE (JSON Lines)")->type_name("FILE");
    cli.add_option("--replay", options.replayFile, "Play the touches recorded in FILE instead of live input")
        ->type_name("FILE");
    cli.add_option("--trace", options.traceFile, "Write the game's events with game times to FILE (JSON Lines)")
        ->type_name("FILE");
    cli.add_option("--window", windowSize, "Size of the window in points (default 540x960)")
        ->check(WindowSizeText)
        ->type_name("WxH")
        ->excludes(headless);
    cli.add_option("--screenshot", options.screenshotFile,
                   "Run --frames N frames on the virtual clock, write frame N to FILE (PNG) and exit")
        ->type_name("FILE")
        ->needs(frames)
        ->excludes(headless);
    CLI11_PARSE(cli, argc, argv);

    if (const std::optional<App::WindowSize> size = App::ParseWindowSize(windowSize)) {
        options.windowWidth = size->width;
        options.windowHeight = size->height;
    }
    if (!options.dataDir.empty()) Engine::DataDirectory::SetOverride(options.dataDir);
#ifdef BRACKWALL_SOURCE_ASSETS
    if (std::getenv("BRACKWALL_ASSETS_DIR") == nullptr) Engine::Assets::SetRoot(BRACKWALL_SOURCE_ASSETS);
#endif
    std::string error;
    if (!Game::Data::GameParameter::Load(&error)) {
        std::cerr << "Cannot start: " << error << "\n";
        return 2;
    }

    if (!options.headless) return App::RunWindowed(options, std::cout, std::cerr).exitCode;
    if (options.frames == 0 && options.levels == 0 && options.replayFile.empty()) {
        options.levels = options.bot ? 10 : 1;
    }
    return App::RunHeadless(options, std::cout).exitCode;
}
