#pragma once

#include <string>

#include "Framework/Keys/AdKeyValues.h"
#include "Framework/Keys/AdKeys.h"

namespace Game {

// brackwall's ad and attribution identifiers, read from the product configuration
// "Product/AdKeys" of the assets (Assets/Product/AdKeys.json) each time one is made. A value the file lacks is
// not configured, and so is the purchase event token, which this product does not have.
//
// The class enters itself into AdKeys' registry, so AdKeys::Instantiate() makes one. The
// composition root calls EnsureRegistered() once at start: the call also keeps this file in the
// link, which a static library would otherwise leave out because nothing names the class.
class AdKeysBrackwall : public Ostrel::HyperCasual::AdKeys {
public:
    static constexpr const char* ConfigurationAsset = "Product/AdKeys";

    explicit AdKeysBrackwall(const Engine::Assets& assets);

    static void EnsureRegistered();

    std::string MaxSdkKey() const override { return _values.maxSdkKey; }
    std::string MaxInterstitialAdUnitId() const override { return _values.maxInterstitialAdUnitId; }
    std::string MaxRewardedAdUnitId() const override { return _values.maxRewardedAdUnitId; }
    std::string MaxBannerAdUnitId() const override { return _values.maxBannerAdUnitId; }
    std::string AdjustAppToken() const override { return _values.adjustAppToken; }
    std::string AdjustEngagementEventToken() const override { return _values.adjustEngagementEventToken; }
    std::string AdjustGenericEventToken() const override { return _values.adjustGenericEventToken; }
    std::string AdjustLevelEndEventToken() const override { return _values.adjustLevelEndEventToken; }
    std::string AdjustLevelLoopEventToken() const override { return _values.adjustLevelLoopEventToken; }
    std::string AdjustLevelStartEventToken() const override { return _values.adjustLevelStartEventToken; }
    std::string AdjustRewardBulletEventToken() const override { return _values.adjustRewardBulletEventToken; }
    std::string AdjustRewardEnhanceEventToken() const override { return _values.adjustRewardEnhanceEventToken; }
    std::string AdjustRewardMilestoneEventToken() const override { return _values.adjustRewardMilestoneEventToken; }
    std::string AdjustRewardMoneyEventToken() const override { return _values.adjustRewardMoneyEventToken; }
    std::string AdjustSessionStartEventToken() const override { return _values.adjustSessionStartEventToken; }

private:
    Ostrel::HyperCasual::AdKeyValues _values;
};

}  // namespace Game
