#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Routines/Routine.h"
#include "Framework/Ads/RewardType.h"
#include "Framework/Keys/AdKeys.h"
#include "Framework/Util/SdkBoundary.h"

namespace Engine {
class CloneMap;
class GameObject;
class World;
}  // namespace Engine

namespace Sdk::Ads {
class MediationSdk;
struct AdInfo;
}  // namespace Sdk::Ads

namespace Sdk::Attribution {
class AttributionSdk;
struct AttributionReport;
}  // namespace Sdk::Attribution

namespace Ostrel::HyperCasual {

class HiddenCommand;

// Attribution events and basic ads for a level flow, through a handful of calls. When it starts
// it initialises the ad mediation SDK with the product's key, starts the attribution SDK with the
// product's app token and sends the session-start event; once the ad SDK has initialised it puts
// up the banner at the bottom centre and keeps an interstitial loading. From then on it sends an
// attribution event at each level start and end, when the level list starts again, after each
// granted reward (one event per reward type) and every engagementEventInterval seconds of game
// time, and reports the revenue of every ad impression to attribution.
//
// Every public call but Attribution() runs the start-up first if the engine has not run it yet,
// so the wrapper may be called before its first frame. An identifier the product does not have
// skips what needs it: no SDK key, no ads; no app token, no attribution; no event token, no
// event. Whatever an SDK throws is logged and the wrapper goes on. Where the player's consent is
// asked for, the attribution start and the ads wait for the answer (ConsentGate); the events sent
// meanwhile wait with them and go out, in order, right after the start.
//
// The framework's ad service drives the same ad SDK at the same time; both initialise it and
// both listen to its events. One wrapper is meant to live for the whole run (see
// ScalabilityAdWrapperLauncher), so its session-start event goes out once and its engagement
// clock runs on across levels.
class ScalabilityAdWrapper : public Engine::Component {
public:
    // Where the application registers BuildTemplate with Engine::TemplateLibrary.
    static constexpr std::string_view TemplatePath = "Ostrel/HyperCasual/Prefabs/ScalabilityAdWrapper";
    // Attribution's source name for revenue reported by the ad mediation SDK.
    static constexpr std::string_view MaxRevenueSource = "applovin_max_sdk";

    // Where the install came from, as the attribution SDK last reported it.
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

        static AttributionInfo From(const Sdk::Attribution::AttributionReport& report);
        // "[AttributeionInfo]\n" and then "\t<Label>: <value>\n" for each field in order; an
        // absent cost is written as 0.
        std::string ToString() const;
    };

    // Scene reference, may be null: a hidden tap sequence whose match opens the ad SDK's
    // mediation debugger. A wrapper that outlives its scene needs it on its own object.
    HiddenCommand* hiddenCommand = nullptr;
    // Scene values.
    // Seconds of scaled game time between engagement events; zero or less sends none.
    float engagementEventInterval = 30.0f;
    // The product allows CoShowInterstitial.
    bool showInterstitial = false;
    // Each impression's revenue goes to attribution. A scene whose system service already
    // forwards ad revenue to attribution (through analytics) turns this off, so that attribution
    // hears of each impression once.
    bool reportAdRevenue = true;
    // The wrapper creates and shows the banner and keeps an interstitial loaded. A scene whose
    // framework ad service does both turns this off, so that the ad SDK gets one banner and one
    // load for each interstitial; CoShowInterstitial then shows the ad service's interstitial.
    bool placeBannerAndInterstitial = true;

    // On the world's SDKs (Sdk::Runtime::Of).
    ScalabilityAdWrapper();
    // On these SDKs, which must outlive the wrapper.
    ScalabilityAdWrapper(Sdk::Ads::MediationSdk& mediation, Sdk::Attribution::AttributionSdk& attribution);
    ~ScalabilityAdWrapper() override;
    std::unique_ptr<Engine::Component> Clone() const override;
    void OnCloned(const Engine::CloneMap& map) override;

    // The wrapper's usual template: one object with the wrapper.
    static Engine::GameObject* BuildTemplate(Engine::World& world);

    // The latest attribution report; absent until the attribution SDK reports. Does not start
    // the wrapper.
    const std::optional<AttributionInfo>& Attribution() const { return _attribution; }

    // Runs the start-up now unless it has run.
    void EnsureStarted();
    void OnLevelStart();
    // The level-end event, then the level-loop event when the level list has just started again.
    void OnLevelEnd(bool justLooped = false);
    // The reward event of the type; a type without a token sends nothing.
    void OnReward(RewardType rewardType);
    // One attribution event by its token; an empty token sends nothing.
    void SendAdjustEvent(const std::string& token);
    // Shows the interstitial if the ad SDK has one ready and ends when it has closed; ends at
    // once when there is none. Refused with a logged error unless showInterstitial is set.
    Engine::Routine CoShowInterstitial();

    // State, for tests and the debug tools.
    bool StartCalled() const { return _startCalled; }
    // The ad SDK has reported that it is initialised, or there is no SDK key.
    bool MaxSdkInitComplete() const { return _maxSdkInitComplete; }
    bool PlayingInterstitial() const { return _playingInterstitial; }
    // Game time gathered towards the next engagement event.
    float EngagementTime() const { return _time; }
    // The keys made by the start-up (null before).
    const AdKeys* Keys() const { return _adKeys.get(); }

    // What the hidden command's match does: opens the ad SDK's mediation debugger once the SDK
    // is up (or once it is clear that there is no SDK key).
    void OnHiddenCommandMatch();

protected:
    ScalabilityAdWrapper(const ScalabilityAdWrapper& other);

    void OnStart() override;
    void OnUpdate() override;

private:
    void StartUp();
    void InitializeMaxSdk();
    void StartAttribution();
    // The ad SDK has initialised: the banner goes up and the first interstitial loads.
    void OnMaxSdkInitialized();
    void OnInterstitialEnd();
    void OnRevenuePaid(const Sdk::Ads::AdInfo& info);
    void OnAttributionChanged(const Sdk::Attribution::AttributionReport& report);

    Sdk::Ads::MediationSdk& Mediation() const;
    Sdk::Attribution::AttributionSdk& AttributionSdk() const;

    // Null: the world's.
    Sdk::Ads::MediationSdk* _mediation = nullptr;
    Sdk::Attribution::AttributionSdk* _attributionSdk = nullptr;
    // Every SDK call and every SDK event's handling runs through it: what they throw is logged.
    SdkBoundary _boundary;

    std::unique_ptr<AdKeys> _adKeys;
    // The keys' identifiers, read once at start-up; empty when not configured.
    std::string _bannerId;
    std::string _interstitialId;
    std::optional<AttributionInfo> _attribution;
    bool _startCalled = false;
    bool _maxSdkInitComplete = false;
    // The ad SDK was asked to initialise; each frame looks whether it has.
    bool _waitingForMaxSdk = false;
    // Attribution is on: the product has an app token.
    bool _attributionOn = false;
    bool _attributionStarted = false;     // StartAttribution has run, with or without an app token
    std::vector<std::string> _heldTokens;  // events asked for before attribution could start
    Engine::Subscription _attributionWhenOpen;
    Engine::Subscription _adsWhenOpen;
    float _time = 0.0f;
    bool _playingInterstitial = false;
    // The hidden command reaches the wrapper through this, and finds nothing once it is gone.
    std::shared_ptr<ScalabilityAdWrapper*> _alive;
};

}  // namespace Ostrel::HyperCasual
