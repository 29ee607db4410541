/*
 * Loads the SDK configuration from the named file or the default place, applies it to the
 * process-wide runtime, then sets the scripted viewer. A failed load returns before the runtime is
 * touched.
 */
#include "App/SdkSetup.h"

#include <optional>

#include "Sdk/Core/SdkConfig.h"
#include "Sdk/Core/SdkRuntime.h"

namespace App {

bool ConfigureSdks(const Options& options, std::string* error) {
    const std::optional<Sdk::SdkConfig> config =
        options.sdkConfigFile.empty() ? Sdk::LoadSdkConfig(error) : Sdk::LoadSdkConfigFile(options.sdkConfigFile, error);
    if (!config) return false;
    Sdk::Runtime& sdks = Sdk::Runtime::Process();
    if (!sdks.Configure(*config)) {
        if (error) *error = "the SDK configuration was refused (see the log)";
        return false;
    }
    sdks.SetScriptedViewer(options.headless || options.bot || !options.replayFile.empty());
    return true;
}

}  // namespace App
