#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Engine/Storage/Assets.h"

namespace Ostrel::HyperCasual {

// The product's identifiers for the ad mediation and attribution SDKs. The framework carries no
// values: every property of this class answers "" (not configured), and the product supplies one
// subclass that answers the identifiers it has. An empty answer makes the feature that needs it
// skip itself.
//
// The framework never names the product's subclass: the subclass enters itself with a
// Registration (a static object in its own source file), and Instantiate makes one. Static
// libraries drop object files that nothing references, so the product also gives its
// composition root a function to call that lives in the same source file as the registration.
//
// The values are secrets of the product: never log or record them in the clear (see
// Sdk::MaskIdentifier).
class AdKeys {
public:
    // Makes the subclass, reading its values from the assets of the world that asks.
    using Factory = std::function<std::unique_ptr<AdKeys>(const Engine::Assets&)>;

    // Enters a subclass while it lives. With several entered, the first still entered wins.
    class Registration {
    public:
        Registration(std::string className, Factory factory);
        // A subclass that reads no file.
        Registration(std::string className, std::function<std::unique_ptr<AdKeys>()> factory);
        ~Registration();
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
    };

    AdKeys() = default;
    virtual ~AdKeys() = default;

    // A new instance of the product's subclass, made from the assets (the program's own by
    // default), or, with none entered, a plain AdKeys after the error
    // "AdKeys の派生クラスが見当たりません。". Nothing is cached.
    static std::unique_ptr<AdKeys> Instantiate(const Engine::Assets& assets = Engine::Assets());

    // The ad mediation SDK's key and its three ad units.
    virtual std::string MaxSdkKey() const { return {}; }
    virtual std::string MaxInterstitialAdUnitId() const { return {}; }
    virtual std::string MaxRewardedAdUnitId() const { return {}; }
    virtual std::string MaxBannerAdUnitId() const { return {}; }
    // The attribution SDK's app token and its event tokens.
    virtual std::string AdjustAppToken() const { return {}; }
    virtual std::string AdjustEngagementEventToken() const { return {}; }
    virtual std::string AdjustGenericEventToken() const { return {}; }
    virtual std::string AdjustLevelEndEventToken() const { return {}; }
    virtual std::string AdjustLevelLoopEventToken() const { return {}; }
    virtual std::string AdjustLevelStartEventToken() const { return {}; }
    virtual std::string AdjustPurchaseEventToken() const { return {}; }
    virtual std::string AdjustRewardBulletEventToken() const { return {}; }
    virtual std::string AdjustRewardEnhanceEventToken() const { return {}; }
    virtual std::string AdjustRewardMilestoneEventToken() const { return {}; }
    virtual std::string AdjustRewardMoneyEventToken() const { return {}; }
    virtual std::string AdjustSessionStartEventToken() const { return {}; }

private:
    // The first entered subclass, or a plain AdKeys after the error.
    static std::unique_ptr<AdKeys> InstantiateDerivative(const Engine::Assets& assets);
};

}  // namespace Ostrel::HyperCasual
