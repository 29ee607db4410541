#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Random.h"
#include "Engine/Reactive/Observable.h"
#include "Engine/Reactive/Subject.h"
#include "Sdk/Ads/AdTypes.h"
#include "Sdk/Ads/AdsConfig.h"
#include "Sdk/Core/CallRecord.h"
#include "Sdk/Core/DeviceConfig.h"
#include "Sdk/Core/FaultConfig.h"

namespace Sdk {
class MainThread;
}  // namespace Sdk

namespace Sdk::Ads {

// Where an ad unit stands, as the mediation debugger lists it.
enum class LoadState { NotLoaded, Loading, Ready, Failed, Showing };
std::string_view Name(LoadState state);  // "not loaded", "loading", "ready", "failed", "showing"

struct AdUnitStatus {
    std::string adUnitId;
    AdFormat format = AdFormat::Banner;
    LoadState state = LoadState::NotLoaded;
    int lastErrorCode = 0;  // of the latest failed load; 0 when none failed
};

// The banner on screen: a strip at the bottom centre, empty until its first ad has loaded.
struct BannerView {
    std::string adUnitId;
    glm::vec4 backgroundColor{0.0f};  // transparent until SetBannerBackgroundColor
    bool loaded = false;
};

// The full-screen ad on screen and its countdown. The close control appears when the countdown
// ends; a rewarded ad can be skipped before that, without its reward.
struct FullScreenAdView {
    std::string adUnitId;
    AdFormat format = AdFormat::Interstitial;
    double secondsOnScreen = 0.0;
    double secondsLeft = 0.0;  // of the countdown, 0 once it has ended
    bool rewardEarned = false;

    bool CountdownEnded() const { return secondsLeft <= 0.0; }
    // The ad may be closed now: after the countdown, or any time for a rewarded ad (a skip).
    bool CanClose() const { return CountdownEnded() || format == AdFormat::Rewarded; }
};

// The stand-in of the ad mediation SDK: initialisation with a key, the user's country and
// consent, one bottom banner, interstitial and rewarded ads, their events and the mediation
// debugger. Work that the real SDK does over the network completes on the main thread after the
// configured delay (MainThread), never inside the call that asked for it; fills and revenues
// are drawn from a generator seeded by the config. Every call goes to sdk/ads.jsonl.
//
// Full-screen ads are watched on the overlay (AdOverlay), which draws what this class shows and
// calls CloseFullScreenAd, ClickAd and CloseMediationDebugger; headless, the scripted viewer
// closes each ad after the configured time instead.
class MediationSdk {
public:
    // The thread and the config's sections must outlive the SDK; the sections may change
    // between calls (Runtime::Configure). Its record goes under <dataFolder>/sdk/.
    MediationSdk(MainThread& mainThread, const AdsConfig& ads, const DeviceConfig& device, const FaultConfig& faults,
                 std::uint32_t seed, const std::filesystem::path& dataFolder);
    MediationSdk(const MediationSdk&) = delete;
    MediationSdk& operator=(const MediationSdk&) = delete;

    // ---- Initialisation ----
    void SetSdkKey(std::string_view key);
    // Completes after the configured delay (IsInitialized turns true). Without a key it logs an
    // error and never completes. Asked again while it runs, or once it is done with the same
    // key, nothing new happens.
    void InitializeSdk();
    bool IsInitialized() const { return _initialized; }
    // The country and consent state; throws std::runtime_error while the "no country code" fault
    // is on, as a real SDK's configuration without a country misbehaves.
    SdkConfiguration GetSdkConfiguration() const;
    bool HasUserConsent() const;
    void SetHasUserConsent(bool hasUserConsent);

    // ---- Banner ----
    // Makes the banner of an ad unit (hidden) and loads its first ad once the SDK is initialised.
    // Creating an existing banner again keeps it as it is.
    void CreateBanner(std::string_view adUnitId, BannerPosition position);
    void SetBannerBackgroundColor(std::string_view adUnitId, const glm::vec4& color);
    void ShowBanner(std::string_view adUnitId);
    void HideBanner(std::string_view adUnitId);

    // ---- Full-screen ads ----
    // A load completes after the format's latency with a loaded event or a load failure (no fill,
    // by the fill rate; not initialised; or the device offline, device.networkReachable false). Loading a unit that is loading or ready changes
    // nothing. A show without a ready ad, or while another full-screen ad is on screen, reports
    // a display failure (after the display delay).
    void LoadInterstitial(std::string_view adUnitId);
    // Readiness is polled: it is recorded only when its answer changes.
    bool IsInterstitialReady(std::string_view adUnitId) const;
    void ShowInterstitial(std::string_view adUnitId);
    void LoadRewardedAd(std::string_view adUnitId);
    bool IsRewardedAdReady(std::string_view adUnitId) const;
    void ShowRewardedAd(std::string_view adUnitId);

    void ShowMediationDebugger();

    // ---- Events (delivered on the main thread, inside MainThread::Pump) ----
    Engine::Observable<AdEvent>& BannerLoaded() { return _bannerLoaded; }
    Engine::Observable<AdLoadFailure>& BannerLoadFailed() { return _bannerLoadFailed; }
    Engine::Observable<AdEvent>& BannerRevenuePaid() { return _bannerRevenuePaid; }
    Engine::Observable<AdEvent>& BannerClicked() { return _bannerClicked; }
    Engine::Observable<AdEvent>& InterstitialLoaded() { return _interstitialEvents.loaded; }
    Engine::Observable<AdLoadFailure>& InterstitialLoadFailed() { return _interstitialEvents.loadFailed; }
    Engine::Observable<AdEvent>& InterstitialDisplayed() { return _interstitialEvents.displayed; }
    Engine::Observable<AdDisplayFailure>& InterstitialDisplayFailed() { return _interstitialEvents.displayFailed; }
    Engine::Observable<AdEvent>& InterstitialRevenuePaid() { return _interstitialEvents.revenuePaid; }
    Engine::Observable<AdEvent>& InterstitialClicked() { return _interstitialEvents.clicked; }
    Engine::Observable<AdEvent>& InterstitialHidden() { return _interstitialEvents.hidden; }
    Engine::Observable<AdEvent>& RewardedLoaded() { return _rewardedEvents.loaded; }
    Engine::Observable<AdLoadFailure>& RewardedLoadFailed() { return _rewardedEvents.loadFailed; }
    Engine::Observable<AdEvent>& RewardedDisplayed() { return _rewardedEvents.displayed; }
    Engine::Observable<AdDisplayFailure>& RewardedDisplayFailed() { return _rewardedEvents.displayFailed; }
    Engine::Observable<AdEvent>& RewardedRevenuePaid() { return _rewardedEvents.revenuePaid; }
    Engine::Observable<AdReward>& RewardedReceivedReward() { return _rewardedReceivedReward; }
    Engine::Observable<AdEvent>& RewardedClicked() { return _rewardedEvents.clicked; }
    Engine::Observable<AdEvent>& RewardedHidden() { return _rewardedEvents.hidden; }

    // ---- What is on screen, for the overlay ----
    // The shown banner, or nullopt when no banner is shown.
    std::optional<BannerView> VisibleBanner() const;
    // The full-screen ad on screen, or nullopt.
    std::optional<FullScreenAdView> FullScreenAd() const;
    bool IsMediationDebuggerShown() const { return _debuggerShown; }
    // Every ad unit used so far, in the order of first use.
    std::vector<AdUnitStatus> AdUnits() const;
    // The debugger's summary: initialised or not; then country and consent.
    std::string DebuggerSummary() const;

    // ---- What the viewer does (the overlay's controls, the scripted viewer) ----
    // Closes the full-screen ad if it may be closed now (FullScreenAdView::CanClose); the hidden
    // event follows after the hide delay. A rewarded ad closed before its countdown ended pays
    // no reward.
    void CloseFullScreenAd();
    // A click on the ad on top: the full-screen ad if one is on screen, else the shown banner.
    void ClickAd();
    void CloseMediationDebugger();

    // Headless: a scripted viewer closes each full-screen ad after the configured time, or when
    // its countdown ends if that is later (so a rewarded ad is watched to its end).
    void SetScriptedViewer(bool on) { _scriptedViewer = on; }
    bool ScriptedViewer() const { return _scriptedViewer; }
    // How the scripted viewer answers a consent dialog (ads.viewerConsent), or nullopt when a
    // person is watching and answers for themselves.
    std::optional<ConsentAnswer> ScriptedViewerConsent() const;

    // Runs the countdowns, the banner refresh and the scripted viewer up to the main thread's
    // time; the runtime calls it after each MainThread::Pump.
    void Advance();

    // Starts the generator again from a seed (Runtime::Configure, with the new config's).
    void Reseed(std::uint32_t seed);

    // What it was asked, as written to its JSON Lines file.
    const CallRecord& Calls() const { return _record; }

private:
    struct Unit {
        std::string id;
        AdFormat format = AdFormat::Banner;
        LoadState state = LoadState::NotLoaded;
        int lastErrorCode = 0;
        int generation = 0;  // bumped by each load, so a stale completion is recognised
        // Banner only.
        bool shown = false;
        bool hasAd = false;      // an ad has loaded; it stays on the strip while the next one loads
        bool impressed = false;  // the current ad has been on screen (its revenue is paid)
        glm::vec4 backgroundColor{0.0f};
        double nextRefresh = 0.0;
    };
    // The full-screen ad from its show request to its hidden event.
    struct Showing {
        std::string id;
        AdFormat format = AdFormat::Interstitial;
        double displayedAt = 0.0;
        double length = 0.0;
        AdInfo info;
        bool onScreen = false;  // displayed (after the display delay)
        bool closed = false;    // the viewer closed it; the hidden event is on its way
        bool rewardEarned = false;
    };

    Unit* Find(AdFormat format, std::string_view id);
    const Unit* Find(AdFormat format, std::string_view id) const;
    Unit& FindOrAdd(AdFormat format, std::string_view id);
    const AdFormatConfig& Settings(AdFormat format) const;

    void LoadFullScreen(AdFormat format, std::string_view adUnitId, std::string_view call);
    bool IsFullScreenReady(AdFormat format, std::string_view adUnitId, std::string_view call) const;
    void ShowFullScreen(AdFormat format, std::string_view adUnitId, std::string_view call);
    void StartLoad(Unit& unit);
    void FinishLoad(AdFormat format, const std::string& id, int generation, bool sdkReady);
    void CountBannerImpression(Unit& unit);
    void Display();
    void FailDisplay(AdFormat format, const std::string& id, ErrorInfo error);
    void Hide();
    // A new impression of the unit, with its revenue drawn.
    AdInfo Impression(AdFormat format, const std::string& id);
    // Records the event and tells the subscribers.
    template <class Payload>
    void Fire(Engine::Subject<Payload>& subject, std::string_view name, const Payload& payload);

    // One full-screen format's events, each recorded under the format's name and its own, as
    // "event.InterstitialLoaded".
    struct FullScreenEvents {
        explicit FullScreenEvents(std::string_view formatName) : format(formatName) {}
        std::string_view format;
        Engine::Subject<AdEvent> loaded;
        Engine::Subject<AdLoadFailure> loadFailed;
        Engine::Subject<AdEvent> displayed;
        Engine::Subject<AdDisplayFailure> displayFailed;
        Engine::Subject<AdEvent> revenuePaid;
        Engine::Subject<AdEvent> clicked;
        Engine::Subject<AdEvent> hidden;
    };
    FullScreenEvents& Events(AdFormat format);
    template <class Payload>
    void Fire(AdFormat format, Engine::Subject<Payload> FullScreenEvents::*event, std::string_view name,
              const Payload& payload);

    MainThread& _main;
    const AdsConfig& _ads;
    const DeviceConfig& _device;
    const FaultConfig& _faults;
    mutable CallRecord _record;
    Engine::Random _random;

    std::string _sdkKey;
    std::string _initializedKey;
    bool _initializing = false;
    bool _initialized = false;
    std::optional<bool> _hasUserConsent;  // set by the game; the config's until then
    bool _debuggerShown = false;
    bool _scriptedViewer = false;
    std::vector<Unit> _units;  // in the order of first use
    std::optional<Showing> _showing;
    mutable std::vector<std::pair<std::string, bool>> _lastReadyAnswers;  // per "format:id", for the record

    Engine::Subject<AdEvent> _bannerLoaded;
    Engine::Subject<AdLoadFailure> _bannerLoadFailed;
    Engine::Subject<AdEvent> _bannerRevenuePaid;
    Engine::Subject<AdEvent> _bannerClicked;
    FullScreenEvents _interstitialEvents{"Interstitial"};
    FullScreenEvents _rewardedEvents{"Rewarded"};
    Engine::Subject<AdReward> _rewardedReceivedReward;
};

}  // namespace Sdk::Ads
