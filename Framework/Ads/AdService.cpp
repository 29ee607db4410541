/*
 * Runs the banner, interstitial and rewarded ads over the mediation SDK. CoStart reads the ad unit
 * ids, starts the SDK and subscribes to its events; after that ManualUpdate paces the loads, once
 * the consent gate is open. The show routines play one full-screen ad at a time: _playing is set
 * before the SDK is asked to show, CoWaitAd waits on it frame by frame, and an SDK event or the
 * emergency button clears it. The outcome is left in _lastAdShown and _lastRewardedReceived for
 * the caller to read after the routine ends.
 */
#include "Framework/Ads/AdService.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include <glm/vec4.hpp>

#include "Engine/Core/CloneMap.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Engine/UI/Button.h"
#include "Framework/Analytics/Analytics.h"
#include "Framework/Analytics/EventNames.h"
#include "Framework/Consent/ConsentGate.h"
#include "Framework/Device/Reachability.h"
#include "Framework/Keys/AdKeys.h"
#include "Framework/Util/SdkBoundary.h"
#include "Sdk/Ads/MediationSdk.h"
#include "Sdk/Runtime/SdkRuntime.h"

namespace Ostrel::HyperCasual {

namespace {

std::string ToUpper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

AdService::AdService() = default;

AdService::AdService(Sdk::Ads::MediationSdk& mediation) : _mediation(&mediation) {}

// Only the settings, the button and the two injected dependencies are copied. The ad keys, event
// subscriptions and start state are left out, so a clone needs its own CoStart.
AdService::AdService(const AdService& other)
    : Component(other),
      emergencyNextButtonWaitTime(other.emergencyNextButtonWaitTime),
      checkLoadStateInterval(other.checkLoadStateInterval),
      emergencyNextButton(other.emergencyNextButton),
      _mediation(other._mediation),
      _isReachable(other._isReachable) {}

AdService::~AdService() = default;

std::unique_ptr<Engine::Component> AdService::Clone() const { return std::unique_ptr<AdService>(new AdService(*this)); }

// The copy still points at the original's button until it is remapped to the cloned one.
void AdService::OnCloned(const Engine::CloneMap& map) { emergencyNextButton = map.Remap(emergencyNextButton); }

void AdService::SetReachabilityQuery(std::function<bool()> isReachable) {
    _isReachable = std::move(isReachable);
}

void AdService::SetEmergencyNextButton(Engine::Button* button) {
    emergencyNextButton = button;
    // The old click subscription goes first, so a replaced button can no longer end a show, and
    // setting the same button twice does not handle a click twice.
    _emergencyClick.Dispose();
    if (button) {
        _emergencyClick = button->ClickStream().Subscribe([this](const Engine::Unit&) { OnClickEmergencyNextButton(); });
    }
    SetEmergencyButtonVisible(false);
}

Sdk::Ads::MediationSdk& AdService::Mediation() const {
    // An SDK given to the constructor wins; otherwise the one belonging to the world's runtime is
    // used, which needs the component to be in a world.
    return _mediation ? *_mediation : Sdk::Runtime::Of(GetWorld()).Mediation();
}

bool AdService::IsReachable() const {
    return _isReachable ? _isReachable() : Reachability::IsInternetReachable(Sdk::Runtime::Of(GetWorld()).Config());
}

// ---- Start ----

Engine::Routine AdService::CoStart(SystemService* systemService, Analytics& analytics, std::unique_ptr<AdKeys> adKeys) {
    // _starting stays set after the start has finished, so a later call is refused as well, not
    // just an overlapping one.
    if (_starting) {
        Engine::Log::Warning("AdService.CoStart: already started");
        co_return;
    }
    _starting = true;
    _systemService = systemService;
    _analytics = &analytics;
    _adKeys = adKeys ? std::move(adKeys) : std::make_unique<AdKeys>();
    // The ids must be read before the SDK callbacks are set up, because a format with an empty id
    // is skipped there.
    for (FullScreenAdSlot* slot : FullScreenSlots()) slot->ReadAdUnitId(*_adKeys);
    _bannerId = _adKeys->MaxBannerAdUnitId();

    _rewarded.SetIdle();
    _loadStateCheckTimer = checkLoadStateInterval;
    // Setting the button to itself is not idle: a button that arrived through the field or through
    // cloning has no click subscription yet, and this makes one and hides the button.
    SetEmergencyNextButton(emergencyNextButton);

    // This also returns when the key is missing or a boundary call fails. _configurationRead is
    // then still false, and the consent question is put to the gate without the SDK's answer.
    co_await CoInitializeMaxSdk();
    // Without the SDK's word on consent, a player who has not consented yet is asked.
    if (!_configurationRead && Gate().OnAdSdkConfigurationUnknown()) _needGdprDialog = true;
    _ready = true;
}

Engine::Routine AdService::CoInitializeMaxSdk() {
    const std::string key = _adKeys->MaxSdkKey();
    if (key.empty()) {
        Engine::Log::Error("No MaxSDK Key. Inialization Skipped.");
        co_return;
    }
    Sdk::Ads::MediationSdk& sdk = Mediation();
    // A saved consent answer reaches the SDK before it starts (the gate tells it when made).
    Gate();
    // The key has to be set before InitializeSdk. Both share one boundary call, whose false result
    // ends the initialization.
    const bool asked = _boundary.Run([&] {
        sdk.SetSdkKey(key);
        sdk.InitializeSdk();
    });
    if (!asked) co_return;

    // No time limit: a game without its ad SDK waits here, and so does whoever waits for CoStart.
    while (true) {
        bool initialized = false;
        // A failed query ends the wait; an SDK that merely answers "not yet" is asked again next
        // frame.
        if (!_boundary.Run([&] { initialized = sdk.IsInitialized(); })) co_return;
        if (initialized) break;
        co_await Engine::NextFrame{};
    }
    _boundary.Run([&] {
        SetupMaxSdkCallbacks();
        ProcessMaxSdkConfiguration();
    });
}

void AdService::SetupMaxSdkCallbacks() {
    using namespace Sdk::Ads;
    MediationSdk& sdk = Mediation();
    // The handlers capture this, so their subscriptions are tied to the component's lifetime.
    const auto listen = [this](auto& event, auto handler) {
        DisposeOnDestroy(_boundary.Listen(event, std::move(handler)));
    };
    if (!_bannerId.empty()) {
        listen(sdk.BannerRevenuePaid(), [this](const AdEvent& e) { OnBannerRevenuePaid(e.info); });
        listen(sdk.BannerClicked(), [this](const AdEvent&) { OnBannerClicked(); });
        // Kept in its own member, unlike the others, because OnFirstBannerLoaded ends it after one
        // load. It is in place before the banner is created, so the first load is not missed.
        _bannerLoadedSubscription =
            _boundary.Listen(sdk.BannerLoaded(), [this](const AdEvent& e) { OnFirstBannerLoaded(e.adUnitId); });
        // The banner asks for its first ad as soon as it exists: not before the player's answer.
        _bannerWhenOpen = Gate().WhenOpen([this] {
            _boundary.Run([this] {
                Mediation().CreateBanner(_bannerId, Sdk::Ads::BannerPosition::BottomCenter);
                Mediation().SetBannerBackgroundColor(_bannerId, glm::vec4(0.75f));
            });
        });
    }
    for (FullScreenAdSlot* slot : FullScreenSlots()) ListenToFullScreenEvents(*slot);
}

void AdService::ListenToFullScreenEvents(FullScreenAdSlot& slot) {
    using namespace Sdk::Ads;
    // A format without an id gets no listeners and no first load.
    if (slot.AdUnitId().empty()) return;
    MediationSdk& sdk = Mediation();
    const FullScreenAdFormat& format = slot.Format();
    const auto listen = [this](auto& event, auto handler) {
        DisposeOnDestroy(_boundary.Listen(event, std::move(handler)));
    };
    FullScreenAdSlot* s = &slot;
    // The format holds pointers to the SDK's members, so this one function subscribes the right
    // events for whichever slot it is given.
    listen((sdk.*format.displayFailed)(), [this, s](const AdDisplayFailure&) { OnFullScreenDisplayFailed(*s); });
    listen((sdk.*format.hidden)(), [this, s](const AdEvent&) { OnFullScreenHidden(*s); });
    listen((sdk.*format.revenuePaid)(), [this, s](const AdEvent& e) { OnRevenuePaid(s->Format().placement, e.info); });
    listen((sdk.*format.loadFailed)(), [s](const AdLoadFailure&) { s->OnLoadFailed(); });
    listen((sdk.*format.clicked)(), [this, s](const AdEvent&) { OnFullScreenClicked(*s); });
    // The pointer is null for a format that pays no reward.
    if (format.rewardReceived) listen((sdk.*format.rewardReceived)(), [this](const AdReward&) { OnRewardReceived(); });
    // A format that waits to be asked gets no load yet: the game asks when it wants one.
    if (!format.loadsOnRequest) slot.QueueLoad();
}

void AdService::ProcessMaxSdkConfiguration() {
    const Sdk::Ads::SdkConfiguration configuration = Mediation().GetSdkConfiguration();
    const std::string code = ToUpper(configuration.countryCode);
    // A substring match on the upper-cased code: "cn", "CHN" and "China" all count, and an empty
    // code does not.
    _isInChina = code.find("CN") != std::string::npos || code.find("CHN") != std::string::npos ||
                 code.find("CHINA") != std::string::npos;
    Engine::Log::Message("CountryCode: " + code + " isInChina=" + (_isInChina ? "True" : "False"));

    const bool hasUserConsent = Mediation().HasUserConsent();
    if (!hasUserConsent) {
        Engine::Log::Message("ConsentDialogState: " + std::string(Sdk::Ads::Name(configuration.consentDialogState)));
    }
    // Tells CoStart that the SDK's word on consent was received, so that it does not take the
    // fallback question.
    _configurationRead = true;
    // A player who answered in an earlier run is not asked again.
    _needGdprDialog = Gate().OnAdSdkConfiguration(hasUserConsent, configuration.consentDialogState);
}

ConsentGate& AdService::Gate() const { return ConsentGate::Of(GetWorld()); }

// ---- Per frame ----

void AdService::ManualUpdate() {
    // Nothing is requested before the SDK has started and the player has answered where asked.
    if (!_ready || !Gate().IsOpen()) return;
    // Unscaled time keeps the load countdowns running while the game's time is slowed or paused.
    const float dt = GetWorld().GetClock().UnscaledDeltaTime();

    // One format's countdown per frame, in the slots' order: while one is queued or loading, the
    // formats after it wait.
    const auto slots = FullScreenSlots();
    const auto turn = std::find_if(slots.begin(), slots.end(), [](const FullScreenAdSlot* slot) {
        return slot->Queued() || slot->Loading();
    });
    // Only the slot whose turn it is counts down, and it loads when CountDown says the time has
    // come. Reachability is looked up just for that moment, not each frame.
    if (turn != slots.end() && (*turn)->CountDown(dt)) (*turn)->Load(IsReachable(), Mediation(), _boundary);

    _loadStateCheckTimer -= dt;
    // The listeners cover failed loads but not successful ones, so a finished load is noticed by
    // polling: here at each interval, or sooner when a ready query polls the slot.
    if (_loadStateCheckTimer <= 0.0f) {
        for (FullScreenAdSlot* slot : slots) {
            if (slot->Loading()) slot->PollReady(Mediation(), _boundary);
        }
        _loadStateCheckTimer = checkLoadStateInterval;
    }

    // The request waits in its flag until the SDK has started and the gate is open, and is then
    // carried out once.
    if (_bannerDisableRequested && !_bannerId.empty()) {
        _bannerDisableRequested = false;
        _boundary.Run([&] { Mediation().HideBanner(_bannerId); });
    }
}

// ---- Loading ----

bool AdService::InterstitialReadyInternal() { return _interstitial.PollReady(Mediation(), _boundary); }

bool AdService::RewardedReadyInternal() { return _rewarded.PollReady(Mediation(), _boundary); }

void AdService::LoadRewarded() {
    // An ad that is ready or on its way is kept, so callers may ask again without starting a
    // second load.
    if (_rewarded.Ready() || _rewarded.Loading()) return;
    _rewarded.QueueLoad();
}

// ---- Showing ----

Engine::Routine AdService::CoShowInterstitial() { return CoShowFullScreen(_interstitial); }

Engine::Routine AdService::CoShowRewarded() { return CoShowFullScreen(_rewarded); }

Engine::Routine AdService::CoShowFullScreen(FullScreenAdSlot& slot) {
    // Returns before the outcome flags are touched, since they belong to the show in progress. A
    // caller that must tell the two apart checks for a playing ad first, as AdHelper does.
    if (_playing) co_return;
    // Cleared only for a format that pays a reward, so an interstitial leaves the last rewarded
    // result readable.
    if (slot.Format().rewardReceived) _lastRewardedReceived = false;
    _lastAdShown = false;
    if (!slot.AdUnitId().empty()) {
        if (slot.Ready()) {
            // Set before the show call, so that an event arriving during that call can already
            // clear it; CoWaitAd then finds it false and ends at once.
            _playing = true;
            _currentFullScreenAdClicked = false;
            const FullScreenAdFormat& format = slot.Format();
            if (_boundary.Run([&] { (Mediation().*format.show)(slot.AdUnitId()); })) {
                co_await CoWaitAd();
            } else {
                // No SDK event can be counted on after a failed call, so the failure is handled
                // here. Without this _playing would stay true and block later shows.
                OnFullScreenDisplayFailed(slot);
            }
        } else if (_analytics && !slot.Format().notReadyEvent.empty()) {
            // A show that is not ready ends without waiting for a load; _lastAdShown stays false
            // and the analytics event records the missed chance.
            _analytics->AddEvent(Analytics::EventType::Custom, std::string(slot.Format().notReadyEvent), {});
        }
    }
    // The watchdog may have brought the button up during the wait, so it is hidden however the
    // show ended.
    SetEmergencyButtonVisible(false);
}

Engine::Routine AdService::CoWaitAd() {
    const Engine::Clock& clock = co_await Engine::ThisClock{};
    float elapsed = 0.0f;
    // With a wait time of 10 seconds, say, and an ad that counts down for 30, the button appears
    // after about 40. It only offers a way out: the loop goes on until _playing is cleared.
    while (_playing) {
        // The watchdog counts from the end of the ad's own length: an ad still counting down on
        // screen is running normally, however long it is.
        if (!FullScreenAdCountingDown()) elapsed += clock.UnscaledDeltaTime();
        if (elapsed >= emergencyNextButtonWaitTime) SetEmergencyButtonVisible(true);
        co_await Engine::NextFrame{};
    }
}

bool AdService::FullScreenAdCountingDown() {
    // Stays false when the SDK call fails or no ad is on screen, so in those cases the watchdog
    // time runs on and the button can still appear.
    bool countingDown = false;
    _boundary.Run([&] {
        const std::optional<Sdk::Ads::FullScreenAdView> ad = Mediation().FullScreenAd();
        countingDown = ad && !ad->CountdownEnded();
    });
    return countingDown;
}

void AdService::HideBanner() { _bannerDisableRequested = true; }

void AdService::ShowMediationDebugger() {
    _boundary.Run([&] { Mediation().ShowMediationDebugger(); });
}

// ---- SDK events ----

void AdService::OnFirstBannerLoaded(const std::string& adUnitId) {
    // Only the first load shows the banner; later loads are its refreshes.
    _bannerLoadedSubscription.Dispose();
    Mediation().ShowBanner(adUnitId);
}

void AdService::OnBannerRevenuePaid(const Sdk::Ads::AdInfo& info) {
    // Clicks are counted once per impression: the first sets the flag, and repeats are dropped
    // until the next revenue event clears it.
    _currentBannerClicked = false;  // a new impression
    OnRevenuePaid(BannerPlacement, info);
}

void AdService::OnBannerClicked() {
    if (_currentBannerClicked) return;
    _currentBannerClicked = true;
    OnClicked(BannerPlacement);
}

void AdService::OnFullScreenHidden(FullScreenAdSlot& slot) {
    _playing = false;
    // AdRoutines reads this after the wait and only then tells the play clock of a shown
    // interstitial.
    _lastAdShown = true;
    // After a granted reward the game asks for the next rewarded ad when it wants one; after one
    // closed early the same offer stands, so the next ad loads at once.
    slot.OnShowEnded(_lastRewardedReceived);
}

// _lastAdShown keeps the false set at the start of the show, so a failed interstitial does not
// count as shown.
void AdService::OnFullScreenDisplayFailed(FullScreenAdSlot& slot) {
    if (_analytics) _analytics->AddErrorEvent(slot.Format().displayFailedError);
    _playing = false;
    slot.OnShowEnded(_lastRewardedReceived);
}

void AdService::OnFullScreenClicked(const FullScreenAdSlot& slot) {
    // CoShowFullScreen clears the flag for each show, so repeated taps on one ad send a single
    // click event.
    if (_currentFullScreenAdClicked) return;
    _currentFullScreenAdClicked = true;
    OnClicked(slot.Format().placement);
}

// OnFullScreenHidden reads this flag when the ad closes, and the game reads it once the show
// routine has ended.
void AdService::OnRewardReceived() { _lastRewardedReceived = true; }

void AdService::OnRevenuePaid(std::string_view placement, const Sdk::Ads::AdInfo& info) {
    // Written as a negated comparison so that NaN is dropped along with zero and negative revenue.
    if (!(info.revenue > 0.0) || !_analytics) return;
    _analytics->AddRevenueEvent(placement, info.revenue, info.networkName, info.adUnitIdentifier, info.placement);
}

void AdService::OnClicked(std::string_view placement) {
    if (!_analytics) return;
    _analytics->AddEvent(Analytics::EventType::Custom, EventNames::AdClick, {Analytics::Param("placement", placement)});
}

// Ends the show from the player's side when no SDK event has done so. An interstitial then counts
// as shown, but a rewarded ad pays only if its reward had already arrived, because that flag is
// not touched here.
void AdService::OnClickEmergencyNextButton() {
    _playing = false;
    _lastAdShown = true;
    SetEmergencyButtonVisible(false);
}

// ---- The emergency button ----

bool AdService::AnyVisible() const { return emergencyNextButton && emergencyNextButton->GetGameObject().ActiveSelf(); }

void AdService::SetEmergencyButtonVisible(bool visible) {
    // CoWaitAd asks for the button on every frame past the limit, so SetActive is called only on a
    // real change. Without a button this does nothing.
    if (emergencyNextButton && emergencyNextButton->GetGameObject().ActiveSelf() != visible) {
        emergencyNextButton->GetGameObject().SetActive(visible);
    }
}

}  // namespace Ostrel::HyperCasual
