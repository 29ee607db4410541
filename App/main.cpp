#include <cstdlib>
#include <iostream>

#include <CLI/CLI.hpp>

#include "App/HeadlessDemo.h"
#include "Engine/Storage/Assets.h"
#include "Engine/Storage/DataDirectory.h"

int main(int argc, char** argv) {
    CLI::App cli{"brackwall - swipe the bullets, fire the cannons, hold the two lanes."};
    bool headless = false;
    int frames = 600;
    std::string dataDir;
    cli.add_flag("--headless", headless, "Run without a window, on the virtual clock");
    cli.add_option("--frames", frames, "Number of frames to run (60 per simulated second)")->check(CLI::PositiveNumber);
    cli.add_option("--data-dir", dataDir, "Folder for saved data (default: $BRACKWALL_DATA_DIR, else the XDG data home)");
    CLI11_PARSE(cli, argc, argv);

    if (!dataDir.empty()) Engine::DataDirectory::SetOverride(dataDir);
#ifdef BRACKWALL_SOURCE_ASSETS
    if (std::getenv("BRACKWALL_ASSETS_DIR") == nullptr) Engine::Assets::SetRoot(BRACKWALL_SOURCE_ASSETS);
#endif

    if (!headless) {
        std::cout << "The game window is not part of this build yet; running the headless demo.\n";
    }
    const App::DemoSummary summary = App::RunHeadlessDemo(frames, 1.0f / 60.0f);
    std::cout << App::FormatSummary(summary);
    return 0;
}
