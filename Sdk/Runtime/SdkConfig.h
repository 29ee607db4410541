#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Storage/Assets.h"
#include "Engine/Storage/Json.h"
#include "Sdk/Ads/AdsConfig.h"
#include "Sdk/Analytics/AnalyticsConfig.h"
#include "Sdk/Attribution/AttributionConfig.h"
#include "Sdk/Core/DeviceConfig.h"
#include "Sdk/Core/FaultConfig.h"

namespace Sdk {

// The stand-in SDKs' behaviour: a phone on a good network by default. Read from
// Assets/Sdk/sdk.json (LoadSdkConfig) or a file the program names (LoadSdkConfigFile); every
// field of the file is optional and overrides the default of its section (each SDK's section
// sits beside that SDK).
struct SdkConfig {
    // Seeds the generator behind fills and revenues, so that a headless run repeats exactly.
    std::uint32_t seed = 1;
    AdsConfig ads;
    AnalyticsConfig analytics;
    AttributionConfig attribution;
    DeviceConfig device;
    FaultConfig faults;
};

// The first value of the config that is out of its range, as "ads.banner.fillRate: must be a
// number from 0 to 1", or nullopt when every value is sane.
std::optional<std::string> ValidateSdkConfig(const SdkConfig& config);

// Reads a config from JSON: fields that are absent keep their defaults. A field of the wrong
// type, out of its range or unknown (a misspelt name) gives nullopt and one line naming the
// file and the field: "Sdk/sdk.json: ads.banner.fillRate: must be a number from 0 to 1".
std::optional<SdkConfig> ReadSdkConfig(const Engine::Json& json, std::string* error,
                                       std::string_view fileName = "Sdk/sdk.json");

// The asset "Sdk/sdk" of the assets (Assets/Sdk/sdk.json), or the file at `path`, read as above.
// A missing or unreadable file, or one that is no JSON, is an error too, named the same way.
std::optional<SdkConfig> LoadSdkConfig(const Engine::Assets& assets, std::string* error);
std::optional<SdkConfig> LoadSdkConfigFile(const std::filesystem::path& path, std::string* error);

// The config as the JSON the file holds (every field, defaults included).
Engine::Json ToJson(const SdkConfig& config);

}  // namespace Sdk
