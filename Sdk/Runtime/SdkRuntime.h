#pragma once

#include <string_view>

#include <filesystem>

#include "Engine/Core/WorldSystem.h"
#include "Engine/Storage/DataDirectory.h"
#include "Sdk/Ads/MediationSdk.h"
#include "Sdk/Analytics/AnalyticsSdk.h"
#include "Sdk/Attribution/AttributionSdk.h"
#include "Sdk/Core/MainThread.h"
#include "Sdk/Core/CallRecord.h"
#include "Sdk/Runtime/SdkConfig.h"
#include "Sdk/Device/VibrationBridge.h"
#include "Sdk/Review/ReviewSdk.h"

namespace Engine {
class World;
}

namespace Sdk {

// The run's SDKs. Real SDKs keep their own state for the whole run, across scene loads, so the
// App makes one runtime per run, configured from Assets/Sdk/sdk.json, and hands it to its world
// (World::AddSystem); the framework reaches it through Runtime::Of(world). A world given none
// makes one with the default configuration on first use. Framework classes also take
// references to the SDK objects, so a test can hand them those of a Runtime of its own.
//
// Once per frame the framework calls Pump with the world's unscaled time: the completions due
// by then run, then the ads' countdowns advance.
class Runtime : public Engine::WorldSystem {
public:
    // The SDKs' records and remembered state go under <dataFolder>/sdk/.
    explicit Runtime(const SdkConfig& config = {}, std::filesystem::path dataFolder = Engine::DataDirectory::Path());
    // The world's, with the default configuration, in the world's data folder (World::System).
    explicit Runtime(Engine::World& world);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The world's SDKs, made on first use.
    static Runtime& Of(Engine::World& world);

    // Replaces the config (and starts the generator again from its seed). A config with a value
    // out of range is refused: false, logged, and the old config stays.
    bool Configure(const SdkConfig& config);
    const SdkConfig& Config() const { return _config; }

    // The device's network, which every stand-in reads from the config (device.networkReachable):
    // the file's value at start; a test takes the device offline and back during play, and a run
    // on the player's machine follows the machine's network (the framework's SdkPump).
    void SetNetworkReachable(bool reachable) { _config.device.networkReachable = reachable; }
    bool NetworkReachable() const { return _config.device.networkReachable; }
    const std::filesystem::path& DataFolder() const { return _dataFolder; }

    void Pump(double now);

    MainThread& Main() { return _main; }
    Ads::MediationSdk& Mediation() { return _mediation; }
    Attribution::AttributionSdk& Attribution() { return _attribution; }
    Analytics::AnalyticsSdk& Analytics() { return _analytics; }
    Review::ReviewSdk& Review() { return _review; }
    Device::VibrationBridge& Vibration() { return _vibration; }
    // The call record of one of the SDKs by its file name ("ads.jsonl"), or null.
    const CallRecord* FindRecord(std::string_view fileName) const;

    // Headless runs: a scripted viewer closes each full-screen ad after the configured time, or
    // when its countdown ends if that is later, and answers the store's review sheet.
    void SetScriptedViewer(bool on) {
        _mediation.SetScriptedViewer(on);
        _review.SetScriptedViewer(on);
    }

private:
    // The main thread first: it goes last, after the SDKs whose work it still holds.
    MainThread _main;
    SdkConfig _config;
    std::filesystem::path _dataFolder;
    Ads::MediationSdk _mediation;
    Attribution::AttributionSdk _attribution;
    Analytics::AnalyticsSdk _analytics;
    Review::ReviewSdk _review;
    Device::VibrationBridge _vibration;
};

}  // namespace Sdk
