#pragma once

#include <optional>
#include <string>

#include "App/Options.h"
#include "Sdk/Runtime/SdkConfig.h"

namespace Engine {
class World;
}

namespace App {

// The SDK stand-ins' configuration from the options' file (or Assets/Sdk/sdk.json), read once at
// start. Nullopt, with one line naming the file and the field in `error`, when it is malformed.
std::optional<Sdk::SdkConfig> LoadSdkConfig(const Options& options, std::string* error);

// Makes the run's SDKs from the options' configuration and hands them to the world, before its
// first scene; a scripted viewer closes full-screen ads in a run that nobody watches (headless,
// the bot, a replay). The device follows the machine's network when the options say so
// (Options::machineNetwork).
void GiveSdks(Engine::World& world, const Options& options);

}  // namespace App
