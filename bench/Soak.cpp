// The soak: the bot plays many levels in a row (default 1000). Each level is one load of the
// game scene, and a load frees the previous scene, so the number of objects right after each
// load must stay the same from level to level. The framework's objects that live for the whole
// run are made during the first level, so the count is compared from the second load on. Exits
// non-zero if it grows or a level stalls.
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "App/LevelReport.h"
#include "App/SwipeBot.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Engine/Storage/Assets.h"
#include "Game/Data/GameParameter.h"
#include "Game/Flow/GameScene.h"

namespace {

// On Linux ru_maxrss is the largest resident size the process has reached so far, in kilobytes. It
// does not fall when a scene is freed, so the output calls it a peak.
long ResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"brackwall soak: the bot plays many levels; the scene must not grow from level to level"};
    int levels = 1000;
    cli.add_option("--levels", levels, "Levels to play")->check(CLI::PositiveNumber);
    CLI11_PARSE(cli, argc, argv);

    Engine::Log::SetMinimumConsoleLevel(Engine::LogType::Warning);
    const bool fromSources = std::getenv("BRACKWALL_ASSETS_DIR") == nullptr;
    const Engine::Assets assets = fromSources ? Engine::Assets(BRACKWALL_SOURCE_ASSETS) : Engine::Assets();
    std::string error;
    const std::unique_ptr<Game::Data::GameParameter> design = Game::Data::GameParameter::Load(assets, &error);
    if (!design) {
        std::cerr << "Cannot start: " << error << "\n";
        return 2;
    }
    const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "brackwall-soak";
    std::filesystem::remove_all(dataDir);

    Engine::World world;
    world.SetDataFolder(dataDir);
    world.SetAssetsFolder(assets.Root());
    design->CopyTo(world);
    world.SeedRandom(1);
    App::SwipeBot bot(1);
    App::LevelReport report(world, nullptr);
    std::vector<std::size_t> objectsAfterLoad;
    Engine::Subscription loads =
        Engine::SceneManager::Of(world).SceneLoaded().Subscribe([&](int) { objectsAfterLoad.push_back(world.ObjectCount()); });
    Game::GameScene::Register(world);
    Engine::SceneManager::Of(world).LoadScene(Game::GameScene::BuildIndex);

    const double frameTime = 1.0 / 60.0;
    const double levelLimit = 900.0;
    double levelStart = 0.0;
    std::size_t levelsSeen = 0;
    int exitCode = 0;
    while (static_cast<int>(objectsAfterLoad.size()) <= levels) {
        bot.RunFrame(world, static_cast<float>(frameTime));
        if (report.Results().size() != levelsSeen) {
            levelsSeen = report.Results().size();
            levelStart = world.GetClock().TimeSinceStart();
            if (levelsSeen % 100 == 0) {
                std::cout << fmt::format("{} levels, {} objects after the last load, peak {} MB\n", levelsSeen,
                                         objectsAfterLoad.back(), ResidentKilobytes() / 1024)
                          << std::flush;
            }
        }
        if (world.GetClock().TimeSinceStart() - levelStart > levelLimit) {
            std::cerr << "level " << levelsSeen + 1 << " did not end\n";
            exitCode = 1;
            break;
        }
    }
    // The first load has not yet made the run's objects; every later one starts with them.
    const std::size_t steady = objectsAfterLoad.size() > 1 ? 1 : 0;
    for (std::size_t i = steady + 1; i < objectsAfterLoad.size(); ++i) {
        if (objectsAfterLoad[i] != objectsAfterLoad[steady]) {
            std::cerr << fmt::format("the scene grew: {} objects after load {}, {} after load {}\n",
                                     objectsAfterLoad[steady], steady + 1, objectsAfterLoad[i], i + 1);
            exitCode = 1;
            break;
        }
    }
    std::cout << fmt::format("soak: {} levels, {} objects after every load, peak {} MB, {:.0f} simulated s\n",
                             levelsSeen, objectsAfterLoad.empty() ? 0 : objectsAfterLoad.back(),
                             ResidentKilobytes() / 1024, world.GetClock().TimeSinceStart());
    std::filesystem::remove_all(dataDir);
    return exitCode;
}
