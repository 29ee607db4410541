#pragma once

#include <string>

#include "Sdk/Ads/AdTypes.h"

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

// How the ad mediation SDK behaves.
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
};

}  // namespace Sdk
