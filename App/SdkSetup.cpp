#include "App/SdkSetup.h"

#include <memory>

#include "Engine/Core/World.h"
#include "Framework/System/SdkPump.h"
#include "Sdk/Runtime/SdkRuntime.h"

namespace App {

std::optional<Sdk::SdkConfig> LoadSdkConfig(const Options& options, std::string* error) {
    return options.sdkConfigFile.empty() ? Sdk::LoadSdkConfig(options.RunAssets(), error)
                                         : Sdk::LoadSdkConfigFile(options.sdkConfigFile, error);
}

void GiveSdks(Engine::World& world, const Options& options) {
    auto sdks = std::make_unique<Sdk::Runtime>(options.sdkConfig, world.DataFolder());
    sdks->SetScriptedViewer(options.headless || options.bot || !options.replayFile.empty());
    world.AddSystem(std::move(sdks));
    // A window the player watches is on the machine's network; every other run keeps the
    // configured one, so it never waits on a machine without network routes.
    if (options.machineNetwork) Ostrel::HyperCasual::SdkPump::Of(world).FollowMachineNetwork();
}

}  // namespace App
