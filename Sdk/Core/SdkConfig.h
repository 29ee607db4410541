#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Storage/Json.h"
#include "Sdk/Ads/AdTypes.h"
#include "Sdk/Analytics/DependencyStatus.h"
#include "Sdk/Attribution/AttributionReport.h"

namespace Sdk {

// How one ad format fills, loads and pays. Delays and lengths are in seconds of game time.
struct AdFormatConfig {
    double fillRate = 1.0;     // share of load requests that get an ad, 0 to 1
    double loadLatency = 1.0;  // from a load request to its loaded or load-failed event
    int loadErrorCode = 204;   // the code of a load that got no ad
    double revenueMin = 0.0;   // revenue of one impression in USD, drawn in [min, max]
    double revenueMax = 0.0;
    double length = 0.0;       // full-screen formats: the countdown before the ad may be closed
};

// The report of an install that no campaign brought: no ad group, no cost.
inline Attribution::AttributionReport OrganicInstall() {
    Attribution::AttributionReport report;
    report.adid = "5f2b8c0e9a7d4e1b8c3f6a2d9e0b7c41";
    report.network = "Organic";
    report.trackerName = "Organic";
    report.trackerToken = "abc123";
    return report;
}

// The stand-in SDKs' behaviour: a phone on a good network by default. Read from
// Assets/Sdk/sdk.json (LoadSdkConfig) or a file the program names (LoadSdkConfigFile); every
// field of the file is optional and overrides the default below.
struct SdkConfig {
    // Seeds the generator behind fills and revenues, so that a headless run repeats exactly.
    std::uint32_t seed = 1;

    struct AdsConfig {
        double initializationDelay = 0.8;
        std::string countryCode = "US";
        bool hasUserConsent = true;
        Ads::ConsentDialogState consentDialogState = Ads::ConsentDialogState::DoesNotApply;
        std::string networkName = "Stand-in Exchange";
        // From a show request to the ad on screen (or its display failure), and from the close to
        // the hidden event.
        double displayDelay = 0.3;
        double hideDelay = 0.1;
        // From an impression to its revenue-paid event.
        double revenueDelay = 0.2;
        // A shown banner loads a new ad this often, each a new impression.
        double bannerRefreshInterval = 30.0;
        // The scripted viewer (headless runs) closes a full-screen ad after this long on screen, or
        // when its countdown ends if that is later: it watches every ad to its end.
        double viewerCloseTime = 16.0;
        // How the scripted viewer answers a consent dialog: it accepts, as most players do, unless
        // a test of the refusal asks otherwise.
        Ads::ConsentAnswer viewerConsent = Ads::ConsentAnswer::Accept;
        // A rewarded ad watched to the end pays its reward (false: it never does).
        bool rewardWhenWatched = true;
        std::string rewardLabel = "coins";
        int rewardAmount = 1;
        AdFormatConfig banner{0.95, 0.6, 204, 0.0002, 0.002, 0.0};
        AdFormatConfig interstitial{0.9, 1.5, 204, 0.005, 0.02, 5.0};
        AdFormatConfig rewarded{0.85, 2.0, 204, 0.01, 0.03, 15.0};
    } ads;

    struct AnalyticsConfig {
        double dependencyCheckDelay = 0.3;
        Analytics::DependencyStatus dependencyStatus = Analytics::DependencyStatus::Available;
    } analytics;

    struct AttributionConfig {
        // From Start to the attribution report, in the run of the install.
        double reportDelay = 2.5;
        Attribution::AttributionReport report = OrganicInstall();
    } attribution;

    struct DeviceConfig {
        // false: the device is offline whatever the machine's network, so that the framework's
        // no-connection paths can be seen and tested; true: the machine's own network decides.
        bool networkReachable = true;
    } device;

    // Faults to inject, all off by default.
    struct FaultConfig {
        bool adSdkNeverInitializes = false;          // InitializeSdk never completes
        bool fullScreenAdNeverReportsClose = false;  // a closed full-screen ad sends no hidden event
        bool analyticsThrows = false;                // LogEvent and SetUserProperty throw
        bool noCountryCode = false;                  // GetSdkConfiguration throws
    } faults;
};

// The first value of the config that is out of its range, as "ads.banner.fillRate: must be a
// number from 0 to 1", or nullopt when every value is sane.
std::optional<std::string> ValidateSdkConfig(const SdkConfig& config);

// Reads a config from JSON: fields that are absent keep their defaults. A field of the wrong
// type, out of its range or unknown (a misspelt name) gives nullopt and one line naming the
// file and the field: "Sdk/sdk.json: ads.banner.fillRate: must be a number from 0 to 1".
std::optional<SdkConfig> ReadSdkConfig(const Engine::Json& json, std::string* error,
                                       std::string_view fileName = "Sdk/sdk.json");

// The asset "Sdk/sdk" (Assets/Sdk/sdk.json), or the file at `path`, read as above. A missing or
// unreadable file, or one that is no JSON, is an error too, named the same way.
std::optional<SdkConfig> LoadSdkConfig(std::string* error);
std::optional<SdkConfig> LoadSdkConfigFile(const std::filesystem::path& path, std::string* error);

// The config as the JSON the file holds (every field, defaults included).
Engine::Json ToJson(const SdkConfig& config);

}  // namespace Sdk
