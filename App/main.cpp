#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "App/BalanceCommand.h"
#include "App/CommandLine.h"
#include "App/ExitCode.h"
#include "App/HeadlessRun.h"
#include "App/RunDataFolder.h"
#include "App/SdkSetup.h"
#include "App/WindowedRun.h"
#include "Engine/Log/Log.h"
#include "Engine/Storage/Assets.h"
#include "Framework/UI/ProductInfo.h"
#include "Game/Data/GameParameter.h"

int main(int argc, char** argv) {
    const App::ParsedCommandLine parsed = App::ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (parsed.exitCode) return *parsed.exitCode;
    App::Options options = parsed.options;
    // The framework and the SDKs say a lot as they go; a player's terminal shows what needs care.
    // The balance report prints what it finds, and thousands of runs' warnings would bury it.
    const Engine::LogType quietest = options.balance ? Engine::LogType::Error : Engine::LogType::Warning;
    Engine::Log::SetMinimumConsoleLevel(options.verbose ? Engine::LogType::Message : quietest);

    const App::RunDataFolder dataFolder(options, std::cerr);
    if (!dataFolder.Ok()) return dataFolder.Failure();
    if (dataFolder.Temporary()) {
        if (dataFolder.IsCopy()) options.copiedDataDir = dataFolder.Folder().string();
        options.dataDir = dataFolder.Temporary()->string();
    }
#ifdef BRACKWALL_SOURCE_ASSETS
    if (std::getenv("BRACKWALL_ASSETS_DIR") == nullptr) options.assetsDir = BRACKWALL_SOURCE_ASSETS;
#endif
    // The product may ship with the economy on; the command line can only turn it on.
    if (Ostrel::HyperCasual::ProductInfo::Load(options.RunAssets()).economy) {
        options.economy = options.balanceOptions.economy = true;
    }
    std::string error;
    options.design = Game::Data::GameParameter::Load(options.RunAssets(), &error);
    if (!options.design) {
        std::cerr << "Cannot start: " << error << "\n";
        return App::UsageOrFileError;
    }
    // Its runs leave the framework and the SDKs out of the scene.
    if (options.balance) return App::RunBalance(options.balanceOptions, *options.design, std::cout, std::cerr);
    if (std::optional<Sdk::SdkConfig> sdks = App::LoadSdkConfig(options, &error)) {
        options.sdkConfig = *sdks;
    } else {
        std::cerr << "Cannot start: " << error << "\n";
        return App::UsageOrFileError;
    }

    if (!options.headless) return App::RunWindowed(options, std::cout, std::cerr).exitCode;
    return App::RunHeadless(options, std::cout).exitCode;
}
