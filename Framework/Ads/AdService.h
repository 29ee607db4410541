#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Core/Component.h"
#include "Engine/Routines/Routine.h"
#include "Framework/Ads/FullScreenAdSlot.h"
#include "Framework/Util/SdkBoundary.h"

namespace Engine {
class Button;
}  // namespace Engine

namespace Sdk::Ads {
class MediationSdk;
struct AdInfo;
}  // namespace Sdk::Ads

namespace Ostrel::HyperCasual {

class AdKeys;
class Analytics;
class ConsentGate;
class SystemService;

// The framework's layer over the ad mediation SDK. CoStart initialises the SDK with the product's
// key, reads the user's country and consent state, puts the banner at the bottom centre and sets
// up the interstitial and the rewarded ad; from then on ManualUpdate, once per frame, keeps one of
// each loaded ahead of need (retrying with back-off) and CoShowInterstitial / CoShowRewarded show
// them, each ending when its ad has closed. Revenue, clicks and display failures go to analytics.
//
// An SDK may fail to report that a full-screen ad closed; a show that has lasted
// emergencyNextButtonWaitTime seconds past the ad's own length (the countdown the SDK shows on
// it) brings up the emergency next button, and pressing it ends the show as a close would.
//
// The service has no per-frame callback of its own: its owner (the system service) starts it
// with CoStart and steps it with ManualUpdate. Until CoStart has ended, and while the player's
// consent is still to be given (ConsentGate), ManualUpdate does nothing and no banner is made:
// the SDK is only initialised, which tells whether consent applies. Everything runs on the main thread, SDK events included; whatever the SDK throws, from a call or
// inside an event, is logged and the service goes on.
class AdService : public Engine::Component {
public:
    // The banner's placement as analytics names it (the full-screen formats' are in their rows).
    static constexpr std::string_view BannerPlacement = "banner";

    // Scene values.
    float emergencyNextButtonWaitTime = 5.0f;  // seconds past its length a full-screen ad may stay without its close
    float checkLoadStateInterval = 1.0f;       // seconds between polls of a requested ad's readiness
    // Hidden except during an overlong full-screen ad (see BuildEmergencyNextButton). Without one,
    // a show whose close never comes waits for it.
    Engine::Button* emergencyNextButton = nullptr;
    // The button of the scene now playing: binds its click and hides it. The service outlives
    // the scenes, so each level's scene hands over its own, and null when it goes.
    void SetEmergencyNextButton(Engine::Button* button);

    // On the world's mediation SDK (Sdk::Runtime::Of).
    AdService();
    // On this SDK, which must outlive the service.
    explicit AdService(Sdk::Ads::MediationSdk& mediation);
    ~AdService() override;
    std::unique_ptr<Engine::Component> Clone() const override;
    void OnCloned(const Engine::CloneMap& map) override;

    // Whether the device has a network of any kind right now; a load asked for without one fails
    // at once and is retried after the shortest back-off. The device's own answer by default.
    void SetReachabilityQuery(std::function<bool()> isReachable);

    // Initialises the service and the SDK; ends when the SDK has initialised, or at once when it
    // cannot (no key, an SDK fault). The SDK's initialisation has no time limit. Afterwards
    // IsInChina and NeedGdprDialog hold their final values. The analytics layer must outlive the
    // service; the system service is kept for its owner's sake and may be null. A second call
    // does nothing.
    Engine::Routine CoStart(SystemService* systemService, Analytics& analytics, std::unique_ptr<AdKeys> adKeys);
    // Once per frame, from the owner.
    void ManualUpdate();

    // Asks for a rewarded ad to be loaded on the next update, cutting short a back-off wait; does
    // nothing while one is loaded or loading. Nothing else loads a rewarded ad.
    void LoadRewarded();
    // Shows the interstitial if one is loaded and ends when it has closed; LastAdShown tells
    // whether it was shown. A show asked for while a full-screen ad plays ends at once.
    Engine::Routine CoShowInterstitial();
    // The same for the rewarded ad; LastRewardedReceived tells whether the reward was earned.
    Engine::Routine CoShowRewarded();
    // Hides the banner for good at the next update.
    void HideBanner();
    void ShowMediationDebugger();

    // Polls the SDK: whether the format's ad is loaded, which marks it ready. ManualUpdate polls
    // at most once per checkLoadStateInterval, and only formats that are loading.
    bool InterstitialReadyInternal();
    bool RewardedReadyInternal();

    // A full-screen ad is on screen: from its show request to its close, its display failure or
    // the emergency button.
    bool Playing() const { return _playing; }
    // The last full-screen show ended with the ad closed or with the emergency button.
    bool LastAdShown() const { return _lastAdShown; }
    // The reward of the last rewarded show was earned.
    bool LastRewardedReceived() const { return _lastRewardedReceived; }
    // The SDK's country code marks the user as in China: "CN", "CHN" or "CHINA" in it, any case.
    bool IsInChina() const { return _isInChina; }
    // The user has not consented, has not answered the dialog in an earlier run, and the SDK says
    // the consent dialog applies (or could not say: ConsentGate::OnAdSdkConfigurationUnknown).
    bool NeedGdprDialog() const { return _needGdprDialog; }
    bool RewardedReady() const { return _rewarded.Ready(); }
    bool InterstitialReady() const { return _interstitial.Ready(); }
    // The emergency button is shown: the owner keeps the framework canvas enabled meanwhile.
    bool AnyVisible() const;
    // CoStart has ended.
    bool Started() const { return _ready; }

protected:
    AdService(const AdService& other);

private:
    Engine::Routine CoInitializeMaxSdk();
    void SetupMaxSdkCallbacks();
    void ProcessMaxSdkConfiguration();
    Engine::Routine CoWaitAd();
    // The SDK has a full-screen ad on screen whose countdown has not ended.
    bool FullScreenAdCountingDown();

    // Shows the slot's ad if one is loaded and ends when it has closed.
    Engine::Routine CoShowFullScreen(FullScreenAdSlot& slot);
    void ListenToFullScreenEvents(FullScreenAdSlot& slot);

    // SDK events.
    void OnFirstBannerLoaded(const std::string& adUnitId);
    void OnBannerRevenuePaid(const Sdk::Ads::AdInfo& info);
    void OnBannerClicked();
    void OnFullScreenHidden(FullScreenAdSlot& slot);
    void OnFullScreenDisplayFailed(FullScreenAdSlot& slot);
    void OnFullScreenClicked(const FullScreenAdSlot& slot);
    void OnRewardReceived();
    void OnRevenuePaid(std::string_view placement, const Sdk::Ads::AdInfo& info);
    void OnClicked(std::string_view placement);
    void OnClickEmergencyNextButton();

    void SetEmergencyButtonVisible(bool visible);

    Sdk::Ads::MediationSdk& Mediation() const;
    // The world's: whether ads may be asked for yet (ConsentGate).
    ConsentGate& Gate() const;
    bool IsReachable() const;

    Sdk::Ads::MediationSdk* _mediation = nullptr;  // null: the world's
    Engine::Subscription _emergencyClick;
    // Every SDK call and every SDK event's handling runs through it: what they throw is logged.
    SdkBoundary _boundary;
    std::function<bool()> _isReachable;

    SystemService* _systemService = nullptr;
    Analytics* _analytics = nullptr;
    std::unique_ptr<AdKeys> _adKeys;
    // The keys' ids, read once; empty when not configured.
    std::string _bannerId;

    bool _starting = false;
    bool _ready = false;
    bool _playing = false;
    bool _lastAdShown = false;
    bool _lastRewardedReceived = false;
    bool _isInChina = false;
    bool _needGdprDialog = false;
    bool _configurationRead = false;

    // The full-screen formats, each loaded ahead of need.
    FullScreenAdSlot _interstitial{InterstitialAdFormat};
    FullScreenAdSlot _rewarded{RewardedAdFormat};
    // In the order their loads take turns: while one is queued or loading, those after it wait.
    std::array<FullScreenAdSlot*, 2> FullScreenSlots() { return {&_rewarded, &_interstitial}; }
    float _loadStateCheckTimer = 0.0f;
    bool _bannerDisableRequested = false;
    bool _currentBannerClicked = false;
    bool _currentFullScreenAdClicked = false;

    Engine::Subscription _bannerLoadedSubscription;
    Engine::Subscription _bannerWhenOpen;  // the banner's creation, held until the gate opens
};

}  // namespace Ostrel::HyperCasual
