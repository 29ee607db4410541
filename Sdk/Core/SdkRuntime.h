#pragma once

#include <memory>

#include "Sdk/Ads/MediationSdk.h"
#include "Sdk/Analytics/AnalyticsSdk.h"
#include "Sdk/Attribution/AttributionSdk.h"
#include "Sdk/Core/MainThread.h"
#include "Sdk/Core/SdkConfig.h"
#include "Sdk/Device/VibrationBridge.h"
#include "Sdk/Review/ReviewSdk.h"

namespace Sdk {

// The process's SDKs. Real SDKs keep their own state for the whole life of the process, across
// scene loads, so the game reaches them through Runtime::Process(); framework classes take
// references to the SDK objects, so a test can hand them those of a Runtime of its own.
//
// Once per frame the framework calls Pump with the world's unscaled time: the completions due
// by then run, then the ads' countdowns advance.
class Runtime {
public:
    explicit Runtime(const SdkConfig& config = {});
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Process();
    // A fresh process state for the next test. Production code never calls it: every reference
    // into the old runtime dangles afterwards.
    static void ResetProcessForTests();

    // Replaces the config (and starts the generator again from its seed). A config with a value
    // out of range is refused: false, logged, and the old config stays.
    bool Configure(const SdkConfig& config);
    const SdkConfig& Config() const { return _config; }

    void Pump(double now);

    MainThread& Main() { return _main; }
    Ads::MediationSdk& Mediation() { return _mediation; }
    Attribution::AttributionSdk& Attribution() { return _attribution; }
    Analytics::AnalyticsSdk& Analytics() { return _analytics; }
    Review::ReviewSdk& Review() { return _review; }
    Device::VibrationBridge& Vibration() { return _vibration; }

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
    Ads::MediationSdk _mediation;
    Attribution::AttributionSdk _attribution;
    Analytics::AnalyticsSdk _analytics;
    Review::ReviewSdk _review;
    Device::VibrationBridge _vibration;
};

}  // namespace Sdk
