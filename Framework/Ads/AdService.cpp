#include "Framework/Ads/AdService.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <utility>

#include <fmt/format.h>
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

AdService::AdService(const AdService& other)
    : Component(other),
      emergencyNextButtonWaitTime(other.emergencyNextButtonWaitTime),
      checkLoadStateInterval(other.checkLoadStateInterval),
      emergencyNextButton(other.emergencyNextButton),
      _mediation(other._mediation),
      _isReachable(other._isReachable) {}

AdService::~AdService() = default;

std::unique_ptr<Engine::Component> AdService::Clone() const { return std::unique_ptr<AdService>(new AdService(*this)); }

void AdService::OnCloned(const Engine::CloneMap& map) { emergencyNextButton = map.Remap(emergencyNextButton); }

void AdService::SetReachabilityQuery(std::function<bool()> isReachable) {
    _isReachable = std::move(isReachable);
}

void AdService::SetEmergencyNextButton(Engine::Button* button) {
    emergencyNextButton = button;
    _emergencyClick.Dispose();
    if (button) {
        _emergencyClick = button->ClickStream().Subscribe([this](const Engine::Unit&) { OnClickEmergencyNextButton(); });
    }
    SetEmergencyButtonVisible(false);
}

Sdk::Ads::MediationSdk& AdService::Mediation() const {
    return _mediation ? *_mediation : Sdk::Runtime::Of(GetWorld()).Mediation();
}

bool AdService::IsReachable() const {
    return _isReachable ? _isReachable() : Reachability::IsInternetReachable(Sdk::Runtime::Of(GetWorld()).Config());
}

// ---- Start ----

Engine::Routine AdService::CoStart(SystemService* systemService, Analytics& analytics, std::unique_ptr<AdKeys> adKeys) {
    if (_starting) {
        Engine::Log::Warning("AdService.CoStart: already started");
        co_return;
    }
    _starting = true;
    _systemService = systemService;
    _analytics = &analytics;
    _adKeys = adKeys ? std::move(adKeys) : std::make_unique<AdKeys>();
    _interstitialId = _adKeys->MaxInterstitialAdUnitId();
    _rewardedId = _adKeys->MaxRewardedAdUnitId();
    _bannerId = _adKeys->MaxBannerAdUnitId();

    _rewardedLoadTimer = LoadIdle;
    _loadStateCheckTimer = checkLoadStateInterval;
    SetEmergencyNextButton(emergencyNextButton);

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
    const bool asked = _boundary.Run([&] {
        sdk.SetSdkKey(key);
        sdk.InitializeSdk();
    });
    if (!asked) co_return;

    // No time limit: a game without its ad SDK waits here, and so does whoever waits for CoStart.
    while (true) {
        bool initialized = false;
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
    const auto listen = [this](auto& event, auto handler) {
        DisposeOnDestroy(_boundary.Listen(event, std::move(handler)));
    };
    if (!_bannerId.empty()) {
        listen(sdk.BannerRevenuePaid(), [this](const AdEvent& e) { OnBannerRevenuePaid(e.info); });
        listen(sdk.BannerClicked(), [this](const AdEvent&) { OnBannerClicked(); });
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
    if (!_interstitialId.empty()) {
        listen(sdk.InterstitialDisplayFailed(), [this](const AdDisplayFailure&) { OnInterstitialDisplayFailed(); });
        listen(sdk.InterstitialHidden(), [this](const AdEvent&) { OnInterstitialHidden(); });
        listen(sdk.InterstitialRevenuePaid(), [this](const AdEvent& e) { OnInterstitialRevenuePaid(e.info); });
        listen(sdk.InterstitialLoadFailed(), [this](const AdLoadFailure&) { OnInterstitialLoadFailed(); });
        listen(sdk.InterstitialClicked(), [this](const AdEvent&) { OnInterstitialClicked(); });
        _interstitialLoadTimer = LoadSoon;
    }
    if (!_rewardedId.empty()) {
        // No load yet: the first rewarded ad is loaded when the game asks for one (LoadRewarded).
        listen(sdk.RewardedDisplayFailed(), [this](const AdDisplayFailure&) { OnRewardedDisplayFailed(); });
        listen(sdk.RewardedHidden(), [this](const AdEvent&) { OnRewardedHidden(); });
        listen(sdk.RewardedRevenuePaid(), [this](const AdEvent& e) { OnRewardedRevenuePaid(e.info); });
        listen(sdk.RewardedReceivedReward(), [this](const AdReward&) { OnRewardedReceived(); });
        listen(sdk.RewardedLoadFailed(), [this](const AdLoadFailure&) { OnRewardedLoadFailed(); });
        listen(sdk.RewardedClicked(), [this](const AdEvent&) { OnRewardedClicked(); });
    }
}

void AdService::ProcessMaxSdkConfiguration() {
    const Sdk::Ads::SdkConfiguration configuration = Mediation().GetSdkConfiguration();
    const std::string code = ToUpper(configuration.countryCode);
    _isInChina = code.find("CN") != std::string::npos || code.find("CHN") != std::string::npos ||
                 code.find("CHINA") != std::string::npos;
    Engine::Log::Message("CountryCode: " + code + " isInChina=" + (_isInChina ? "True" : "False"));

    const bool hasUserConsent = Mediation().HasUserConsent();
    if (!hasUserConsent) {
        Engine::Log::Message("ConsentDialogState: " + std::string(Sdk::Ads::Name(configuration.consentDialogState)));
    }
    _configurationRead = true;
    // A player who answered in an earlier run is not asked again.
    _needGdprDialog = Gate().OnAdSdkConfiguration(hasUserConsent, configuration.consentDialogState);
}

ConsentGate& AdService::Gate() const { return ConsentGate::Of(GetWorld()); }

// ---- Per frame ----

void AdService::ManualUpdate() {
    // Nothing is requested before the SDK has started and the player has answered where asked.
    if (!_ready || !Gate().IsOpen()) return;
    const float dt = GetWorld().GetClock().UnscaledDeltaTime();

    // One format's countdown per frame, the rewarded ad's first: while it is queued or loading,
    // the interstitial's waits.
    if (IsRewardedQueued() || IsRewardedLoading()) {
        if (IsRewardedQueued()) {
            _rewardedLoadTimer -= dt;
            if (_rewardedLoadTimer <= 0.0f) LoadRewardedInternal();
        }
    } else if (IsInterstitialQueued()) {
        _interstitialLoadTimer -= dt;
        if (_interstitialLoadTimer <= 0.0f) LoadInterstitialInternal();
    }

    _loadStateCheckTimer -= dt;
    if (_loadStateCheckTimer <= 0.0f) {
        if (IsRewardedLoading()) RewardedReadyInternal();
        if (IsInterstitialLoading()) InterstitialReadyInternal();
        _loadStateCheckTimer = checkLoadStateInterval;
    }

    if (_bannerDisableRequested && !_bannerId.empty()) {
        _bannerDisableRequested = false;
        _boundary.Run([&] { Mediation().HideBanner(_bannerId); });
    }
}

// ---- Loading ----

void AdService::LoadInterstitialInternal() {
    if (!IsReachable()) {
        _interstitialLoadFailCount = 0;
        OnInterstitialLoadFailed();
        return;
    }
    _interstitialLoadTimer = 0.0f;
    // A request the SDK refused by throwing is a failed load: it is retried after its back-off.
    if (!_boundary.Run([&] { Mediation().LoadInterstitial(_interstitialId); })) OnInterstitialLoadFailed();
}

void AdService::LoadRewardedInternal() {
    if (!IsReachable()) {
        _rewardedLoadFailCount = 0;
        OnRewardedLoadFailed();
        return;
    }
    Engine::Log::Message("LoadRewarded");
    _rewardedLoadTimer = 0.0f;
    if (!_boundary.Run([&] { Mediation().LoadRewardedAd(_rewardedId); })) OnRewardedLoadFailed();
}

bool AdService::InterstitialReadyInternal() {
    bool ready = false;
    if (!_interstitialId.empty()) _boundary.Run([&] { ready = Mediation().IsInterstitialReady(_interstitialId); });
    if (!ready) return false;
    _interstitialLoadFailCount = 0;
    _interstitialLoadTimer = LoadReady;
    return true;
}

bool AdService::RewardedReadyInternal() {
    bool ready = false;
    if (!_rewardedId.empty()) _boundary.Run([&] { ready = Mediation().IsRewardedAdReady(_rewardedId); });
    if (!ready) return false;
    _rewardedLoadFailCount = 0;
    _rewardedLoadTimer = LoadReady;
    return true;
}

void AdService::OnLoadFailed(const char* format, int& failCount, float& timer) {
    if (failCount < std::numeric_limits<int>::max()) ++failCount;
    timer = static_cast<float>(1 << std::min(failCount, MaxBackOffExponent));
    Engine::Log::Message(fmt::format("{} Load Failed: {} t={}", format, failCount, timer));
}

void AdService::OnInterstitialLoadFailed() {
    OnLoadFailed("Interstitial", _interstitialLoadFailCount, _interstitialLoadTimer);
}

void AdService::OnRewardedLoadFailed() { OnLoadFailed("Rewarded", _rewardedLoadFailCount, _rewardedLoadTimer); }

void AdService::LoadRewarded() {
    if (RewardedReady() || IsRewardedLoading()) return;
    _rewardedLoadTimer = LoadSoon;
}

// ---- Showing ----

Engine::Routine AdService::CoShowInterstitial() {
    if (_playing) co_return;
    _playing = false;
    _lastAdShown = false;
    if (!_interstitialId.empty()) {
        if (InterstitialReady()) {
            _playing = true;
            _currentFullScreenAdClicked = false;
            if (_boundary.Run([&] { Mediation().ShowInterstitial(_interstitialId); })) {
                co_await CoWaitAd();
            } else {
                OnInterstitialDisplayFailed();
            }
        } else if (_analytics) {
            _analytics->AddEvent(Analytics::EventType::Custom, EventNames::InterstitialNotReady, {});
        }
    }
    SetEmergencyButtonVisible(false);
}

Engine::Routine AdService::CoShowRewarded() {
    if (_playing) co_return;
    _lastRewardedReceived = false;
    _playing = false;
    _lastAdShown = false;
    if (!_rewardedId.empty() && RewardedReady()) {
        _playing = true;
        _currentFullScreenAdClicked = false;
        if (_boundary.Run([&] { Mediation().ShowRewardedAd(_rewardedId); })) {
            co_await CoWaitAd();
        } else {
            OnRewardedDisplayFailed();
        }
    }
    SetEmergencyButtonVisible(false);
}

Engine::Routine AdService::CoWaitAd() {
    const Engine::Clock& clock = co_await Engine::ThisClock{};
    float elapsed = 0.0f;
    while (_playing) {
        // The watchdog counts from the end of the ad's own length: an ad still counting down on
        // screen is running normally, however long it is.
        if (!FullScreenAdCountingDown()) elapsed += clock.UnscaledDeltaTime();
        if (elapsed >= emergencyNextButtonWaitTime) SetEmergencyButtonVisible(true);
        co_await Engine::NextFrame{};
    }
}

bool AdService::FullScreenAdCountingDown() {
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
    _currentBannerClicked = false;  // a new impression
    OnRevenuePaid(BannerPlacement, info);
}

void AdService::OnBannerClicked() {
    if (_currentBannerClicked) return;
    _currentBannerClicked = true;
    OnClicked(BannerPlacement);
}

void AdService::OnInterstitialHidden() {
    _playing = false;
    _lastAdShown = true;
    _interstitialLoadTimer = LoadSoon;
}

void AdService::OnInterstitialDisplayFailed() {
    if (_analytics) _analytics->AddErrorEvent("AddService.InterstitialDisplayFailed");
    _playing = false;
    _interstitialLoadTimer = LoadSoon;
}

void AdService::OnInterstitialRevenuePaid(const Sdk::Ads::AdInfo& info) { OnRevenuePaid(InterstitialPlacement, info); }

void AdService::OnInterstitialClicked() {
    if (_currentFullScreenAdClicked) return;
    _currentFullScreenAdClicked = true;
    OnClicked(InterstitialPlacement);
}

void AdService::OnRewardedReceived() { _lastRewardedReceived = true; }

void AdService::OnRewardedHidden() {
    _playing = false;
    _lastAdShown = true;
    // After a granted reward the game asks for the next ad when it wants one; after one closed
    // early the same offer stands, so the next ad loads at once.
    _rewardedLoadTimer = _lastRewardedReceived ? LoadIdle : LoadSoon;
}

void AdService::OnRewardedDisplayFailed() {
    if (_analytics) _analytics->AddErrorEvent("AddService.RewardedDisplayFailed");
    _playing = false;
    _rewardedLoadTimer = _lastRewardedReceived ? LoadIdle : LoadSoon;
}

void AdService::OnRewardedRevenuePaid(const Sdk::Ads::AdInfo& info) { OnRevenuePaid(RewardedPlacement, info); }

void AdService::OnRewardedClicked() {
    if (_currentFullScreenAdClicked) return;
    _currentFullScreenAdClicked = true;
    OnClicked(RewardedPlacement);
}

void AdService::OnRevenuePaid(std::string_view placement, const Sdk::Ads::AdInfo& info) {
    if (!(info.revenue > 0.0) || !_analytics) return;
    _analytics->AddRevenueEvent(placement, info.revenue, info.networkName, info.adUnitIdentifier, info.placement);
}

void AdService::OnClicked(std::string_view placement) {
    if (!_analytics) return;
    _analytics->AddEvent(Analytics::EventType::Custom, EventNames::AdClick, {Analytics::Param("placement", placement)});
}

void AdService::OnClickEmergencyNextButton() {
    _playing = false;
    _lastAdShown = true;
    SetEmergencyButtonVisible(false);
}

// ---- The emergency button ----

bool AdService::AnyVisible() const { return emergencyNextButton && emergencyNextButton->GetGameObject().ActiveSelf(); }

void AdService::SetEmergencyButtonVisible(bool visible) {
    if (emergencyNextButton && emergencyNextButton->GetGameObject().ActiveSelf() != visible) {
        emergencyNextButton->GetGameObject().SetActive(visible);
    }
}

}  // namespace Ostrel::HyperCasual
