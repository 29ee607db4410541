/*
 * Simulates an ad mediation SDK: loads, shows, revenue, rewards and closes run on delays posted to
 * the MainThread and on random draws. Each ad unit is an entry in `_units`, while the one
 * full-screen ad being shown sits in `_showing` from the show call until it is hidden. A load goes
 * through StartLoad and FinishLoad, a show through ShowFullScreen, Display, CloseFullScreenAd and
 * Hide, and Fire records an event before subscribers get it. Advance has to be called regularly:
 * it loads and refreshes banners, grants rewards and acts for the scripted viewer.
 */
#include "Sdk/Ads/MediationSdk.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "Engine/Log/Log.h"
#include "Sdk/Core/MainThread.h"

namespace Sdk::Ads {

namespace {

// The ad-unit id is left out because Fire writes it, masked, beside this object.
Engine::Json InfoJson(const AdInfo& info) {
    return Engine::Json{{"networkName", info.networkName}, {"placement", info.placement}, {"revenue", info.revenue}};
}

std::string ReadyKey(AdFormat format, std::string_view id) { return std::string(Name(format)) + ":" + std::string(id); }

}  // namespace

std::string_view Name(LoadState state) {
    switch (state) {
        case LoadState::NotLoaded: return "not loaded";
        case LoadState::Loading: return "loading";
        case LoadState::Ready: return "ready";
        case LoadState::Failed: return "failed";
        case LoadState::Showing: return "showing";
    }
    return "not loaded";
}

MediationSdk::MediationSdk(MainThread& mainThread, const AdsConfig& ads, const DeviceConfig& device,
                           const FaultConfig& faults, std::uint32_t seed, const std::filesystem::path& dataFolder)
    : _main(mainThread), _ads(ads), _device(device), _faults(faults), _record("ads.jsonl", mainThread, dataFolder),
      _random(seed) {}

// Fill results and revenues come from one generator, so a run repeats only with the same seed and
// the same order of loads and impressions.
void MediationSdk::Reseed(std::uint32_t seed) { _random.Seed(seed); }

// ---- Initialisation ----

void MediationSdk::SetSdkKey(std::string_view key) {
    _record.Write("SetSdkKey", {{"key", MaskIdentifier(key)}});
    if (_initialized && key != _initializedKey) {
        Engine::Log::Warning("Ad SDK: initialised with key " + MaskIdentifier(_initializedKey) + "; the key " +
                             MaskIdentifier(key) + " is ignored until the next launch");
    }
    _sdkKey = key;
}

// Starts the initialisation at most once and returns before it is done: `_initializing` covers the
// wait and `_initialized` the time after. A missing key leaves both false, so a call made after
// SetSdkKey can still succeed.
void MediationSdk::InitializeSdk() {
    _record.Write("InitializeSdk", {{"key", MaskIdentifier(_sdkKey)}});
    if (_initialized) {
        if (_sdkKey != _initializedKey) {
            Engine::Log::Warning("Ad SDK: already initialised with key " + MaskIdentifier(_initializedKey));
        }
        return;  // done already: nothing new to report
    }
    if (_initializing) return;
    if (_sdkKey.empty()) {
        Engine::Log::Error("Ad SDK: InitializeSdk without an SDK key; the SDK stays uninitialised");
        return;
    }
    _initializing = true;
    // `_initializing` stays set under this fault, so later calls stop at the check above and the
    // debugger keeps reading "SDK initialising".
    if (_faults.adSdkNeverInitializes) {
        Engine::Log::Warning("Ad SDK: injected fault: the initialisation never completes");
        return;
    }
    // The key is copied now, so a SetSdkKey during the delay does not change which key counts as
    // initialised.
    _main.Post(_ads.initializationDelay, [this, key = _sdkKey] {
        _initializing = false;
        _initialized = true;
        _initializedKey = key;
        _record.Write("event.SdkInitialized", {{"countryCode", _ads.countryCode},
                                               {"consentDialogState", Name(_ads.consentDialogState)}});
    });
}

SdkConfiguration MediationSdk::GetSdkConfiguration() const {
    _record.Write("GetSdkConfiguration");
    if (_faults.noCountryCode) {
        throw std::runtime_error("Ad SDK: the SDK configuration has no country code (injected fault)");
    }
    if (!_initialized) {
        Engine::Log::Warning("Ad SDK: GetSdkConfiguration before the initialisation finished; it is empty");
        return SdkConfiguration{};
    }
    return SdkConfiguration{_ads.countryCode, _ads.consentDialogState};
}

// An answer given through SetHasUserConsent wins, even when it is false; the configured value
// applies only until then.
bool MediationSdk::HasUserConsent() const { return _hasUserConsent.value_or(_ads.hasUserConsent); }

void MediationSdk::SetHasUserConsent(bool hasUserConsent) {
    _record.Write("SetHasUserConsent", {{"hasUserConsent", hasUserConsent}});
    _hasUserConsent = hasUserConsent;
}

// ---- Banner ----

void MediationSdk::CreateBanner(std::string_view adUnitId, BannerPosition) {
    _record.Write("CreateBanner", {{"adUnitId", MaskIdentifier(adUnitId)}, {"position", "bottom_center"}});
    if (adUnitId.empty()) {
        Engine::Log::Error("Ad SDK: CreateBanner without an ad-unit id");
        return;
    }
    // A repeated call with the same id finds the existing unit and leaves its colour, ad and shown
    // flag as they are.
    FindOrAdd(AdFormat::Banner, adUnitId);  // Advance loads its first ad once the SDK is initialised
}

void MediationSdk::SetBannerBackgroundColor(std::string_view adUnitId, const glm::vec4& color) {
    _record.Write("SetBannerBackgroundColor",
                  {{"adUnitId", MaskIdentifier(adUnitId)}, {"color", {color.r, color.g, color.b, color.a}}});
    if (Unit* unit = Find(AdFormat::Banner, adUnitId)) {
        unit->backgroundColor = color;
    } else {
        Engine::Log::Warning("Ad SDK: SetBannerBackgroundColor for " + MaskIdentifier(adUnitId) +
                             ", which has no banner");
    }
}

void MediationSdk::ShowBanner(std::string_view adUnitId) {
    _record.Write("ShowBanner", {{"adUnitId", MaskIdentifier(adUnitId)}});
    Unit* unit = Find(AdFormat::Banner, adUnitId);
    if (!unit) {
        Engine::Log::Warning("Ad SDK: ShowBanner for " + MaskIdentifier(adUnitId) + ", which has no banner");
        return;
    }
    unit->shown = true;
    CountBannerImpression(*unit);
}

// The ad and its impressed flag survive hiding, so showing the same ad again counts no second
// impression.
void MediationSdk::HideBanner(std::string_view adUnitId) {
    _record.Write("HideBanner", {{"adUnitId", MaskIdentifier(adUnitId)}});
    if (Unit* unit = Find(AdFormat::Banner, adUnitId)) unit->shown = false;
}

// Counts at most one impression for each loaded ad. ShowBanner and FinishLoad both call it,
// because a banner may be shown before its ad arrives or after; the call that completes the pair
// does the counting.
void MediationSdk::CountBannerImpression(Unit& unit) {
    if (!unit.shown || !unit.hasAd || unit.impressed) return;
    unit.impressed = true;
    const AdInfo info = Impression(AdFormat::Banner, unit.id);
    _main.Post(_ads.revenueDelay, [this, info] {
        Fire(_bannerRevenuePaid, "BannerRevenuePaid", AdEvent{info.adUnitIdentifier, info});
    });
}

// ---- Full-screen ads ----

void MediationSdk::LoadInterstitial(std::string_view adUnitId) {
    LoadFullScreen(AdFormat::Interstitial, adUnitId, "LoadInterstitial");
}
bool MediationSdk::IsInterstitialReady(std::string_view adUnitId) const {
    return IsFullScreenReady(AdFormat::Interstitial, adUnitId, "IsInterstitialReady");
}
void MediationSdk::ShowInterstitial(std::string_view adUnitId) {
    ShowFullScreen(AdFormat::Interstitial, adUnitId, "ShowInterstitial");
}
void MediationSdk::LoadRewardedAd(std::string_view adUnitId) {
    LoadFullScreen(AdFormat::Rewarded, adUnitId, "LoadRewardedAd");
}
bool MediationSdk::IsRewardedAdReady(std::string_view adUnitId) const {
    return IsFullScreenReady(AdFormat::Rewarded, adUnitId, "IsRewardedAdReady");
}
void MediationSdk::ShowRewardedAd(std::string_view adUnitId) {
    ShowFullScreen(AdFormat::Rewarded, adUnitId, "ShowRewardedAd");
}

// Does nothing while a load is running or an ad is ready, so callers can repeat the request. A
// show puts the unit back to NotLoaded, so the next ad can load while the current one is on
// screen.
void MediationSdk::LoadFullScreen(AdFormat format, std::string_view adUnitId, std::string_view call) {
    _record.Write(call, {{"adUnitId", MaskIdentifier(adUnitId)}});
    if (adUnitId.empty()) {
        Engine::Log::Error(fmt::format("Ad SDK: {} without an ad-unit id", call));
        return;
    }
    Unit& unit = FindOrAdd(format, adUnitId);
    if (unit.state == LoadState::Loading || unit.state == LoadState::Ready) return;
    StartLoad(unit);
}

// `_lastReadyAnswers` changes here though the method is const, as it only serves the record. For
// polls answered false, false, true, true, the first and third are written.
bool MediationSdk::IsFullScreenReady(AdFormat format, std::string_view adUnitId, std::string_view call) const {
    const Unit* unit = Find(format, adUnitId);
    const bool ready = unit && unit->state == LoadState::Ready;
    // Polled every second or so: recorded only when the answer changes.
    const std::string key = ReadyKey(format, adUnitId);
    auto last = std::find_if(_lastReadyAnswers.begin(), _lastReadyAnswers.end(),
                             [&](const auto& entry) { return entry.first == key; });
    if (last == _lastReadyAnswers.end() || last->second != ready) {
        _record.Write(call, {{"adUnitId", MaskIdentifier(adUnitId)}, {"result", ready}});
        if (last == _lastReadyAnswers.end()) {
            _lastReadyAnswers.emplace_back(key, ready);
        } else {
            last->second = ready;
        }
    }
    return ready;
}

void MediationSdk::ShowFullScreen(AdFormat format, std::string_view adUnitId, std::string_view call) {
    _record.Write(call, {{"adUnitId", MaskIdentifier(adUnitId)}});
    const std::string id(adUnitId);
    if (_showing) {
        FailDisplay(format, id, ErrorInfo{ErrorCode::AlreadyShowing, "Another full-screen ad is on screen"});
        return;
    }
    Unit* unit = Find(format, adUnitId);
    if (!unit || unit->state != LoadState::Ready) {
        FailDisplay(format, id, ErrorInfo{ErrorCode::AdNotReady, "No ad is ready to show"});
        return;
    }
    unit->state = LoadState::NotLoaded;  // the loaded ad is used up; the next show needs a new load
    const AdFormatConfig& settings = Settings(format);
    // Set before the display delay, not after it, so a second show during the wait is refused as
    // AlreadyShowing. The revenue is drawn here once, and the displayed, revenue-paid, clicked and
    // hidden events carry the same AdInfo.
    _showing = Showing{id, format, 0.0, settings.length, Impression(format, id)};
    _main.Post(_ads.displayDelay, [this] { Display(); });
}

// Captures the initialisation state at the time of the request. With the default delays, an
// interstitial requested together with InitializeSdk ends at 1.5 seconds, after the SDK is ready
// at 0.8, and still fails with NotInitialized.
void MediationSdk::StartLoad(Unit& unit) {
    unit.state = LoadState::Loading;
    const int generation = ++unit.generation;
    const bool sdkReady = _initialized;
    _main.Post(Settings(unit.format).loadLatency, [this, format = unit.format, id = unit.id, generation, sdkReady] {
        FinishLoad(format, id, generation, sdkReady);
    });
}

void MediationSdk::FinishLoad(AdFormat format, const std::string& id, int generation, bool sdkReady) {
    Unit* unit = Find(format, id);
    // Takes only the answer to the latest load: a result with an older generation, or for a unit
    // no longer loading, is dropped without an event.
    if (!unit || unit->generation != generation || unit->state != LoadState::Loading) return;
    const AdFormatConfig& settings = Settings(format);
    // Set for failures too, which is what spaces out the retries: a load that ends at 10 seconds
    // allows the next at 40 with the default interval.
    if (format == AdFormat::Banner) unit->nextRefresh = _main.Now() + _ads.bannerRefreshInterval;

    // The checks go from SDK to device to fill, and the first that applies names the error. A
    // random number is drawn only at the last, so earlier failures do not shift the sequence. With
    // a fill rate of 0.9, a draw of 0.42 fills and one of 0.95 does not.
    std::optional<ErrorInfo> error;
    if (!sdkReady) {
        error = ErrorInfo{ErrorCode::NotInitialized, "The SDK is not initialised"};
    } else if (!_device.networkReachable) {
        // Nothing reaches an ad network from an offline device: no format fills, none pays.
        error = ErrorInfo{ErrorCode::NoConnection, "The device is offline"};
    } else if (!(_random.Value() < settings.fillRate)) {
        error = ErrorInfo{settings.loadErrorCode, "No fill"};
    }
    if (error) {
        // A banner's hasAd is left alone here, so a failed refresh keeps the earlier ad on screen.
        unit->state = LoadState::Failed;
        unit->lastErrorCode = error->code;
        const AdLoadFailure failure{id, *error};
        switch (format) {
            case AdFormat::Banner: Fire(_bannerLoadFailed, "BannerLoadFailed", failure); break;
            case AdFormat::Interstitial:
            case AdFormat::Rewarded: Fire(format, &FullScreenEvents::loadFailed, "LoadFailed", failure); break;
        }
        return;
    }

    unit->state = LoadState::Ready;
    const AdEvent loaded{id, AdInfo{id, _ads.networkName, "", 0.0}};
    switch (format) {
        case AdFormat::Banner:
            unit->hasAd = true;
            unit->impressed = false;  // a new ad: its first moment on screen is a new impression
            CountBannerImpression(*unit);
            Fire(_bannerLoaded, "BannerLoaded", loaded);
            break;
        case AdFormat::Interstitial:
        case AdFormat::Rewarded: Fire(format, &FullScreenEvents::loaded, "Loaded", loaded); break;
    }
}

// Starts the clock for the countdown; until now `_showing` only reserved the slot. Event and
// format are copied out, so the revenue event does not depend on the ad still being on screen.
void MediationSdk::Display() {
    if (!_showing) return;
    _showing->onScreen = true;
    _showing->displayedAt = _main.Now();
    const AdEvent event{_showing->id, _showing->info};
    const AdFormat format = _showing->format;
    Fire(format, &FullScreenEvents::displayed, "Displayed", event);
    _main.Post(_ads.revenueDelay,
               [this, event, format] { Fire(format, &FullScreenEvents::revenuePaid, "RevenuePaid", event); });
}

void MediationSdk::FailDisplay(AdFormat format, const std::string& id, ErrorInfo error) {
    _main.Post(_ads.displayDelay, [this, format, id, error] {
        const AdDisplayFailure failure{id, error, AdInfo{id, _ads.networkName, "", 0.0}};
        Fire(format, &FullScreenEvents::displayFailed, "DisplayFailed", failure);
    });
}

void MediationSdk::Hide() {
    if (!_showing) return;
    const AdEvent event{_showing->id, _showing->info};
    const AdFormat format = _showing->format;
    // The slot is freed before the event, so a subscriber to hidden can show the next ad at once
    // without an AlreadyShowing failure.
    _showing.reset();
    Fire(format, &FullScreenEvents::hidden, "Hidden", event);
}

// ---- What is on screen ----

std::optional<BannerView> MediationSdk::VisibleBanner() const {
    // The latest shown banner is on top; there is one position.
    for (auto unit = _units.rbegin(); unit != _units.rend(); ++unit) {
        if (unit->format == AdFormat::Banner && unit->shown)
            return BannerView{unit->id, unit->backgroundColor, unit->hasAd};
    }
    return std::nullopt;
}

// Empty before Display and as soon as the ad is closed, even though `_showing` may hold it until
// Hide. An interstitial of 5 seconds shown for 1.8 has 3.2 left, and the clamp keeps the time left
// at 0 after the end.
std::optional<FullScreenAdView> MediationSdk::FullScreenAd() const {
    if (!_showing || !_showing->onScreen || _showing->closed) return std::nullopt;
    const double onScreen = std::max(0.0, _main.Now() - _showing->displayedAt);
    return FullScreenAdView{_showing->id, _showing->format, onScreen, std::max(0.0, _showing->length - onScreen),
                            _showing->rewardEarned};
}

std::vector<AdUnitStatus> MediationSdk::AdUnits() const {
    std::vector<AdUnitStatus> units;
    for (const Unit& unit : _units) {
        LoadState state = unit.state;
        // A banner that has an ad reports whether that ad is on screen, even after a failed
        // refresh; during a load it reads as loading.
        if (unit.format == AdFormat::Banner && unit.hasAd && unit.state != LoadState::Loading) {
            state = unit.shown ? LoadState::Showing : LoadState::Ready;
        }
        // After a show the unit's own state belongs to its next ad, so the ad on screen takes
        // precedence over it here.
        if (_showing && _showing->onScreen && !_showing->closed && _showing->format == unit.format &&
            _showing->id == unit.id) {
            state = LoadState::Showing;
        }
        units.push_back(AdUnitStatus{unit.id, unit.format, state, unit.lastErrorCode});
    }
    return units;
}

std::string MediationSdk::DebuggerSummary() const {
    if (!_initialized) return _initializing ? "SDK initialising" : "SDK not initialised";
    return fmt::format("SDK initialised\ncountry {}, consent {}\nconsent dialog {}", _ads.countryCode,
                       HasUserConsent() ? "given" : "not given", Name(_ads.consentDialogState));
}

// ---- What the viewer does ----

void MediationSdk::CloseFullScreenAd() {
    _record.Write("CloseFullScreenAd");
    const std::optional<FullScreenAdView> view = FullScreenAd();
    if (!view) return;
    if (!view->CanClose()) {
        Engine::Log::Message("Ad SDK: the close is not shown before the countdown ends");
        return;
    }
    // Hides the card, because FullScreenAd now returns nothing. The slot normally stays taken
    // until Hide runs after the hide delay, and a show in that gap is refused.
    _showing->closed = true;
    if (_faults.fullScreenAdNeverReportsClose) {
        Engine::Log::Warning("Ad SDK: injected fault: the closed ad " + MaskIdentifier(_showing->id) +
                             " reports no hidden event");
        _record.Write("event.HiddenSuppressed", {{"adUnitId", MaskIdentifier(_showing->id)}});
        // Only the hidden event is withheld: the slot is freed, so later shows still work.
        _showing.reset();
        return;
    }
    _main.Post(_ads.hideDelay, [this] { Hide(); });
}

// A full-screen ad takes the click before the banner, as it covers it. A click with no ad on
// screen is recorded with a null format and fires nothing.
void MediationSdk::ClickAd() {
    if (const std::optional<FullScreenAdView> view = FullScreenAd()) {
        _record.Write("ClickAd", {{"adUnitId", MaskIdentifier(view->adUnitId)}, {"format", Name(view->format)}});
        const AdEvent event{_showing->id, _showing->info};
        const AdFormat format = view->format;
        _main.Post(0.0, [this, event, format] { Fire(format, &FullScreenEvents::clicked, "Clicked", event); });
        return;
    }
    const std::optional<BannerView> banner = VisibleBanner();
    if (!banner || !banner->loaded) {
        _record.Write("ClickAd", {{"format", nullptr}});
        return;
    }
    _record.Write("ClickAd", {{"adUnitId", MaskIdentifier(banner->adUnitId)}, {"format", "banner"}});
    const AdEvent event{banner->adUnitId, AdInfo{banner->adUnitId, _ads.networkName, "", 0.0}};
    _main.Post(0.0, [this, event] { Fire(_bannerClicked, "BannerClicked", event); });
}

void MediationSdk::ShowMediationDebugger() {
    _record.Write("ShowMediationDebugger");
    _debuggerShown = true;
}

void MediationSdk::CloseMediationDebugger() {
    _record.Write("CloseMediationDebugger");
    _debuggerShown = false;
}

std::optional<ConsentAnswer> MediationSdk::ScriptedViewerConsent() const {
    if (!_scriptedViewer) return std::nullopt;
    return _ads.viewerConsent;
}

void MediationSdk::Advance() {
    const double now = _main.Now();
    if (_showing && _showing->onScreen && !_showing->closed) {
        const double onScreen = now - _showing->displayedAt;
        // The flag limits the reward to once per ad and is set even when the configuration pays
        // none. The reward is posted before the close below can post the hidden event.
        if (_showing->format == AdFormat::Rewarded && !_showing->rewardEarned && onScreen >= _showing->length) {
            _showing->rewardEarned = true;
            if (_ads.rewardWhenWatched) {
                const AdReward reward{_showing->id, _ads.rewardLabel, _ads.rewardAmount, _showing->info};
                _main.Post(0.0, [this, reward] { Fire(_rewardedReceivedReward, "RewardedReceivedReward", reward); });
            }
        }
        const std::optional<FullScreenAdView> view = FullScreenAd();
        // The scripted viewer watches every ad to its end: it never skips a rewarded one.
        if (_scriptedViewer && view && onScreen >= _ads.viewerCloseTime && view->CountdownEnded()) {
            // With a close time of 16 and a length of 15 the ad closes at 16; with a close time of
            // 10 it would wait until 15. This call can clear `_showing`, so code added after it
            // must check again.
            CloseFullScreenAd();
        }
    }
    if (!_initialized) return;
    for (Unit& unit : _units) {
        // A banner loads its first ad, retries after a failure and, while shown, loads a new ad
        // every refresh interval.
        if (unit.format != AdFormat::Banner || unit.state == LoadState::Loading) continue;
        // A hidden banner with an ad is not refreshed; if it is shown after its refresh time has
        // passed, the next Advance starts the load. The old ad stays visible meanwhile.
        if ((unit.shown || !unit.hasAd) && now >= unit.nextRefresh) StartLoad(unit);
    }
}

// ---- Helpers ----

MediationSdk::Unit* MediationSdk::Find(AdFormat format, std::string_view id) {
    for (Unit& unit : _units) {
        if (unit.format == format && unit.id == id) return &unit;
    }
    return nullptr;
}

const MediationSdk::Unit* MediationSdk::Find(AdFormat format, std::string_view id) const {
    return const_cast<MediationSdk*>(this)->Find(format, id);
}

// New units go at the end, an order VisibleBanner relies on to prefer the newest. The id is not
// checked here; callers that add units refuse an empty one first.
MediationSdk::Unit& MediationSdk::FindOrAdd(AdFormat format, std::string_view id) {
    if (Unit* unit = Find(format, id)) return *unit;
    Unit unit;
    unit.id = id;
    unit.format = format;
    _units.push_back(std::move(unit));
    return _units.back();
}

const AdFormatConfig& MediationSdk::Settings(AdFormat format) const {
    switch (format) {
        case AdFormat::Banner: return _ads.banner;
        case AdFormat::Interstitial: return _ads.interstitial;
        case AdFormat::Rewarded: return _ads.rewarded;
    }
    return _ads.banner;
}

// Meant for the two full-screen formats: anything but Rewarded gets the interstitial set, while
// banner events go straight to their own subjects.
MediationSdk::FullScreenEvents& MediationSdk::Events(AdFormat format) {
    return format == AdFormat::Rewarded ? _rewardedEvents : _interstitialEvents;
}

// Places the draw between the two limits: for an interstitial, 0.005 to 0.02, a draw of 0.5 gives
// 0.0125. Each call draws anew, so it is made once per impression.
AdInfo MediationSdk::Impression(AdFormat format, const std::string& id) {
    const AdFormatConfig& settings = Settings(format);
    const double revenue = settings.revenueMin + (settings.revenueMax - settings.revenueMin) * _random.Value();
    return AdInfo{id, _ads.networkName, "", revenue};
}

template <class Payload>
void MediationSdk::Fire(Engine::Subject<Payload>& subject, std::string_view name, const Payload& payload) {
    Engine::Json details{{"adUnitId", MaskIdentifier(payload.adUnitId)}};
    // Decided at compile time for each payload type, so one template serves them all and a member
    // the payload lacks is never used: AdLoadFailure, for example, has no info.
    if constexpr (requires { payload.error; }) {
        details["errorCode"] = payload.error.code;
        details["errorMessage"] = payload.error.message;
    }
    if constexpr (requires { payload.label; }) {
        details["label"] = payload.label;
        details["amount"] = payload.amount;
    }
    if constexpr (requires { payload.info; }) details["info"] = InfoJson(payload.info);
    // Written before the subscribers run, so SDK calls they make in response appear after the
    // event in the record.
    _record.Write(fmt::format("event.{}", name), details);
    subject.OnNext(payload);
}

template <class Payload>
void MediationSdk::Fire(AdFormat format, Engine::Subject<Payload> FullScreenEvents::*event, std::string_view name,
                        const Payload& payload) {
    FullScreenEvents& events = Events(format);
    Fire(events.*event, fmt::format("{}{}", events.format, name), payload);
}

}  // namespace Sdk::Ads
