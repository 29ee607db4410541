#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "Engine/Storage/Assets.h"
#include "Engine/Storage/Json.h"

namespace Ostrel::HyperCasual {

// A product's identifiers as its configuration file holds them: one JSON object whose members are
// named after the AdKeys properties, each a string, for example
//     {"MaxSdkKey": "<86 letters, digits, - or _>", "MaxBannerAdUnitId": "<16 hex digits>",
//      "AdjustAppToken": "<12 lower-case letters or digits>", "AdjustLevelStartEventToken": "<6 ...>"}
// A member may be left out. The product's AdKeys subclass answers from these.
struct AdKeyValues {
    std::string maxSdkKey;
    std::string maxInterstitialAdUnitId;
    std::string maxRewardedAdUnitId;
    std::string maxBannerAdUnitId;
    std::string adjustAppToken;
    std::string adjustEngagementEventToken;
    std::string adjustGenericEventToken;
    std::string adjustLevelEndEventToken;
    std::string adjustLevelLoopEventToken;
    std::string adjustLevelStartEventToken;
    std::string adjustPurchaseEventToken;
    std::string adjustRewardBulletEventToken;
    std::string adjustRewardEnhanceEventToken;
    std::string adjustRewardMilestoneEventToken;
    std::string adjustRewardMoneyEventToken;
    std::string adjustSessionStartEventToken;
};

// Largest configuration file read; a real one is well under a kilobyte.
inline constexpr std::size_t MaxAdKeysFileBytes = 64 * 1024;

// Reads the values from the JSON of a configuration file. Faults are logged as errors naming the
// file and the member, with values masked, and never stop the reading: a document that is no
// object gives no values; a member that is unknown, not a string, or not of its identifier's
// form (an 86-character SDK key of letters, digits, "-" and "_"; ad-unit ids of 16 lower-case
// hexadecimal digits; a 12-character app token and 6-character event tokens of lower-case
// letters and digits) is left out.
AdKeyValues ReadAdKeyValues(const Engine::Json& json, std::string_view fileName);

// The values of the asset at `assetPath` among the assets, read as above; a missing or malformed
// file is logged and gives no values. A syntax fault is told by its line and column, never by the
// text around it, which would be a key.
AdKeyValues LoadAdKeyValues(const Engine::Assets& assets, std::string_view assetPath);

}  // namespace Ostrel::HyperCasual
