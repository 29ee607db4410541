#pragma once

#include <string>
#include <string_view>

namespace Sdk::Ads {

// Whether the user's region asks for a consent dialog, as the ad SDK reports it.
enum class ConsentDialogState { Unknown = 0, Applies = 1, DoesNotApply = 2 };
std::string_view Name(ConsentDialogState state);

// How the scripted viewer of a run nobody watches answers a consent dialog.
enum class ConsentAnswer { Accept, Refuse };
std::string_view Name(ConsentAnswer answer);  // "Accept", "Refuse"

// What the ad SDK knows after its initialisation.
struct SdkConfiguration {
    std::string countryCode;  // ISO 3166 alpha-2, e.g. "US"
    ConsentDialogState consentDialogState = ConsentDialogState::Unknown;
};

enum class AdFormat { Banner, Interstitial, Rewarded };
std::string_view Name(AdFormat format);  // "banner", "interstitial", "rewarded"

enum class BannerPosition { BottomCenter };

// One impression or loaded ad: which ad unit, which network filled it, the placement the show
// passed (always empty in this game) and the revenue of the impression in USD.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string networkName;
    std::string placement;
    double revenue = 0.0;
};

struct ErrorInfo {
    int code = 0;
    std::string message;
};

// Error codes of the stand-in's own faults; a load without fill carries the configured code.
namespace ErrorCode {
inline constexpr int NotInitialized = -5601;  // a load or show before the initialisation finished
inline constexpr int InvalidAdUnit = -5602;   // an empty ad-unit id
inline constexpr int AdNotReady = -24;        // a show with no loaded ad
inline constexpr int AlreadyShowing = -23;    // a show while another full-screen ad is on screen
inline constexpr int NoConnection = -1009;    // a load while the device is offline
}  // namespace ErrorCode

// Event payloads. Each names the ad unit it is about.
struct AdEvent {
    std::string adUnitId;
    AdInfo info;
};

struct AdLoadFailure {
    std::string adUnitId;
    ErrorInfo error;
};

struct AdDisplayFailure {
    std::string adUnitId;
    ErrorInfo error;
    AdInfo info;
};

struct AdReward {
    std::string adUnitId;
    std::string label;
    int amount = 0;
    AdInfo info;
};

}  // namespace Sdk::Ads
