#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Core/Component.h"
#include "Framework/Analytics/Analytics.h"
#include "Framework/Keys/AdKeys.h"
#include "Framework/Util/SdkBoundary.h"
#include "Sdk/Attribution/AttributionReport.h"
#include "Sdk/Attribution/AttributionSdk.h"

namespace Ostrel::HyperCasual {

// The layer over the attribution SDK. ManualStart starts the SDK with the product's app token
// (AdKeys) and sends the session-start event; the owner then reports level starts and ends and
// steps it once per frame for the periodic engagement event. Every analytics event becomes one
// generic attribution event carrying its name and parameters; ad and purchase revenue go through
// too, and the SDK's attribution report is kept in Attribution().
//
// Without an app token the SDK is not started and nothing is sent. An event whose token is
// absent is skipped for the fixed events (session, level, loop, engagement) and handed to the SDK
// as it is for the generic and purchase events. Whatever the SDK throws is logged.
class AdjustWrapper : public Engine::Component {
public:
    // Where the install came from, as the SDK last reported it.
    struct AttributionInfo {
        std::string AdId;
        std::string Network;
        std::string AdGroup;
        std::string Campaign;
        std::string Creative;
        std::string ClickLabel;
        std::string TrackerName;
        std::string TrackerToken;
        std::string CostType;
        std::optional<double> CostAmount;
        std::string CostCurrency;
        std::string FbInstallReferrer;

        static AttributionInfo From(const Sdk::Attribution::AttributionReport& report);
        // "[AttributeionInfo]\n" and then "\t<Label>: <value>\n" for each field in order; an
        // absent cost is written as 0.
        std::string ToString() const;
    };

    // Attribution's source name for revenue reported by the ad mediation SDK.
    static constexpr std::string_view MaxRevenueSource = "applovin_max_sdk";

    // Scene value: the period of the engagement event, in seconds of scaled frame time. Zero or
    // less sends no engagement event.
    float engagementEventInterval = 30.0f;

    // On the world's attribution SDK (Sdk::Runtime::Of), or on this one, which must outlive the
    // wrapper.
    AdjustWrapper();
    explicit AdjustWrapper(Sdk::Attribution::AttributionSdk& sdk);
    std::unique_ptr<Engine::Component> Clone() const override;

    // The latest attribution report of this run; absent until the SDK reports.
    const std::optional<AttributionInfo>& Attribution() const { return _attribution; }
    // The keys made by ManualStart (null before).
    const AdKeys* Keys() const { return _adKeys.get(); }
    bool Started() const { return _started; }
    // Time gathered towards the next engagement event.
    float EngagementTime() const { return _time; }

    // Starts the SDK and sends the session-start event, once the consent gate is open (at once
    // where no consent is asked for); later calls do nothing.
    void ManualStart();
    // Once per frame while the owner drives the engagement event.
    void ManualUpdate();
    // The ad mediation SDK has started: asks for a new app-tracking status (after the start, when
    // that still waits for the player's answer).
    void OnMaxSdkInitialized();
    void OnLevelStart();
    // The level-end event, and the level-loop event when the level list just started again.
    void OnLevelEnd(bool justLooped);

    // One generic event: "event_name", "adid", then the event's parameters in order.
    void SendEvent(const Analytics::Event& data);
    void SendEvent(const Sdk::Attribution::Event& event);
    // One generic event "user_properties" carrying every pair.
    void SendUserProperty(const Analytics::UserProperty& data);
    // An ad-revenue record from the ad mediation SDK, in USD.
    void SendMaxRevenueEvent(double revenue, std::string_view networkName, std::string_view adUnitId,
                             std::string_view placement);
    void SendPurchaseEvent(double revenue, std::string_view currencyCode);

protected:
    AdjustWrapper(const AdjustWrapper& other);

private:
    struct Alive {
        AdjustWrapper* wrapper;
    };
    void StartNow();
    // A fixed event: nothing when the token is absent.
    void SendEvent(const std::string& token);
    Sdk::Attribution::Event GenerateGenericEvent(std::string eventName);
    static void AddParameter(Sdk::Attribution::Event& event, const Analytics::Param& param);
    void OnAttributionChanged(const Sdk::Attribution::AttributionReport& report);

    Sdk::Attribution::AttributionSdk& AttributionSdk() const;

    Sdk::Attribution::AttributionSdk* _sdk = nullptr;  // null: the world's
    std::unique_ptr<AdKeys> _adKeys;
    std::optional<AttributionInfo> _attribution;
    SdkBoundary _boundary;
    float _time = 0.0f;
    bool _started = false;
    bool _startAsked = false;
    bool _attStatusAsked = false;
    Engine::Subscription _startWhenOpen;
    // The SDK's attribution callback reaches the wrapper through this, and finds nothing once the
    // wrapper is gone.
    std::shared_ptr<Alive> _alive;
};

}  // namespace Ostrel::HyperCasual
