/*
 * Starts the mediation and attribution SDKs for one component, passes ad revenue and game events
 * on to attribution, and can place a banner and an interstitial of its own. Start-up runs once,
 * from OnStart or from whichever game call comes first. Mediation is initialised straight away and
 * polled from OnUpdate, while attribution and ad loading wait for the consent gate. Event tokens
 * sent before the gate opens collect in _heldTokens. CoShowInterstitial and the SDK's end events
 * meet in _playingInterstitial.
 */
#include "Framework/Ads/ScalabilityAdWrapper.h"

#include <stdexcept>
#include <utility>

#include <fmt/format.h>
#include <glm/vec4.hpp>

#include "Engine/Core/CloneMap.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Framework/Ads/FullScreenAdSlot.h"
#include "Framework/Consent/ConsentGate.h"
#include "Framework/Input/HiddenCommand.h"
#include "Sdk/Ads/MediationSdk.h"
#include "Sdk/Attribution/AttributionSdk.h"
#include "Sdk/Runtime/SdkRuntime.h"

namespace Ostrel::HyperCasual {

namespace {

std::string CostText(const std::optional<double>& cost) { return cost ? fmt::format("{}", *cost) : std::string(); }

}  // namespace

// ---- AttributionInfo ----

ScalabilityAdWrapper::AttributionInfo ScalabilityAdWrapper::AttributionInfo::From(
    const Sdk::Attribution::AttributionReport& report) {
    // The values are taken by position, so this order has to follow AttributionInfo's own; two
    // swapped text fields would still compile.
    return {report.adid,     report.network,    report.adgroup,     report.campaign,
            report.creative, report.clickLabel, report.trackerName, report.trackerToken,
            report.costType, report.costAmount, report.costCurrency};
}

std::string ScalabilityAdWrapper::AttributionInfo::ToString() const {
    // The header keeps its spelling: log readers match it.
    std::string text = "[AttributeionInfo]\n";
    const auto line = [&text](std::string_view label, std::string_view value) {
        text += fmt::format("\t{}: {}\n", label, value);
    };
    line("AdId", AdId);
    line("Network", Network);
    line("AdGroup", AdGroup);
    line("Campaign", Campaign);
    line("Creative", Creative);
    line("ClickLabel", ClickLabel);
    line("TrackerName", TrackerName);
    line("TrackerToken", TrackerToken);
    line("CostType", CostType);
    // A missing cost prints as zero here and cannot be told from a real zero; the log line in
    // OnAttributionChanged leaves it blank instead, through CostText.
    line("CostAmount", fmt::format("{}", CostAmount.value_or(0.0)));
    line("CostCurrency", CostCurrency);
    return text;
}

// ---- Construction ----

ScalabilityAdWrapper::ScalabilityAdWrapper() = default;

// Both SDKs are kept by address, so they must outlive the wrapper and its clones.
ScalabilityAdWrapper::ScalabilityAdWrapper(Sdk::Ads::MediationSdk& mediation,
                                           Sdk::Attribution::AttributionSdk& attribution)
    : _mediation(&mediation),
      _attributionSdk(&attribution),
      _alive(std::make_shared<ScalabilityAdWrapper*>(this)) {}

// Copies the settings and the choice of SDKs but no running state, so a clone goes through its own
// start-up. It gets a fresh _alive, because sharing the original's would send the clone's hidden
// command to the original. Until OnCloned remaps it, hiddenCommand still points at the original's
// command.
ScalabilityAdWrapper::ScalabilityAdWrapper(const ScalabilityAdWrapper& other)
    : Engine::Component(other),
      hiddenCommand(other.hiddenCommand),
      engagementEventInterval(other.engagementEventInterval),
      showInterstitial(other.showInterstitial),
      reportAdRevenue(other.reportAdRevenue),
      placeBannerAndInterstitial(other.placeBannerAndInterstitial),
      _mediation(other._mediation),
      _attributionSdk(other._attributionSdk),
      _alive(std::make_shared<ScalabilityAdWrapper*>(this)) {}

ScalabilityAdWrapper::~ScalabilityAdWrapper() = default;

std::unique_ptr<Engine::Component> ScalabilityAdWrapper::Clone() const {
    return std::unique_ptr<ScalabilityAdWrapper>(new ScalabilityAdWrapper(*this));
}

// An SDK given at construction wins; otherwise the world's is looked up on each call, which needs
// the component to be in a world.
Sdk::Ads::MediationSdk& ScalabilityAdWrapper::Mediation() const {
    return _mediation ? *_mediation : Sdk::Runtime::Of(GetWorld()).Mediation();
}

Sdk::Attribution::AttributionSdk& ScalabilityAdWrapper::AttributionSdk() const {
    return _attributionSdk ? *_attributionSdk : Sdk::Runtime::Of(GetWorld()).Attribution();
}

void ScalabilityAdWrapper::OnCloned(const Engine::CloneMap& map) { hiddenCommand = map.Remap(hiddenCommand); }

Engine::GameObject* ScalabilityAdWrapper::BuildTemplate(Engine::World& world) {
    Engine::GameObject* wrapper = world.CreateTemplate("ScalabilityAdWrapper");
    wrapper->AddComponent<ScalabilityAdWrapper>();
    return wrapper;
}

// ---- Start-up ----

void ScalabilityAdWrapper::OnStart() { EnsureStarted(); }

void ScalabilityAdWrapper::EnsureStarted() {
    if (!_startCalled) StartUp();
}

void ScalabilityAdWrapper::StartUp() {
    // Set before anything else, because the SendAdjustEvent at the end of StartUp calls
    // EnsureStarted again and would otherwise recurse without end.
    _startCalled = true;
    if (hiddenCommand) {
        // The callback holds a weak pointer instead of this, since the command may outlive the
        // wrapper; once the wrapper is destroyed, lock yields null and a match does nothing.
        hiddenCommand->onMatch = [alive = std::weak_ptr<ScalabilityAdWrapper*>(_alive)] {
            if (const std::shared_ptr<ScalabilityAdWrapper*> self = alive.lock()) (*self)->OnHiddenCommandMatch();
        };
    }
    // The keys come first: the SDK set-up, the gate's callback and the session event below all
    // read them.
    _adKeys = AdKeys::Instantiate(GetWorld().GetAssets());
    _bannerId = _adKeys->MaxBannerAdUnitId();
    _interstitialId = _adKeys->MaxInterstitialAdUnitId();
    InitializeMaxSdk();
    // Attribution starts once nothing stands in the way of the player's consent; the events asked
    // for until then wait, in order, and go out right after the start.
    _attributionWhenOpen = ConsentGate::Of(GetWorld()).WhenOpen([this] {
        StartAttribution();
        // StartAttribution has set _attributionStarted by now, so these tokens go on to the SDK
        // instead of back into the queue. Without an app token they are dropped here.
        std::vector<std::string> held = std::move(_heldTokens);
        _heldTokens.clear();
        for (const std::string& token : held) SendAdjustEvent(token);
    });
    // Game calls run EnsureStarted before they send, so the session start goes ahead of their
    // events, even when it has to be held.
    SendAdjustEvent(_adKeys->AdjustSessionStartEventToken());
}

void ScalabilityAdWrapper::InitializeMaxSdk() {
    const std::string key = _adKeys->MaxSdkKey();
    if (key.empty()) {
        // Nothing to wait for: the hidden command may open the debugger at once.
        _maxSdkInitComplete = true;
        Engine::Log::Error("No MaxSDK Key. Iniialization Skipped.");
        return;
    }
    Sdk::Ads::MediationSdk& sdk = Mediation();
    _boundary.Run([&] {
        if (reportAdRevenue) {
            const auto paid = [this](const Sdk::Ads::AdEvent& event) { OnRevenuePaid(event.info); };
            // Revenue is listened to before the SDK is initialised, so no early payment is missed.
            // Going through the rows covers any format added to FullScreenAdFormats.
            for (const FullScreenAdFormat* format : FullScreenAdFormats) {
                DisposeOnDestroy(_boundary.Listen((sdk.*format->revenuePaid)(), paid));
            }
            DisposeOnDestroy(_boundary.Listen(sdk.BannerRevenuePaid(), paid));
        }
        // A saved consent answer reaches the SDK before it starts (the gate tells it when made).
        ConsentGate::Of(GetWorld());
        sdk.SetSdkKey(key);
        // If a call up to this point throws, the flag below stays unset: OnUpdate does not poll
        // and OnMaxSdkInitialized does not run.
        sdk.InitializeSdk();
        // The SDK has no initialised event of its own: OnUpdate looks each frame.
        _waitingForMaxSdk = true;
    });
}

void ScalabilityAdWrapper::StartAttribution() {
    // Two flags with different meanings: _attributionStarted says the gate has opened and tokens
    // are no longer held, _attributionOn that there is an app token to send with. Without a token
    // only the first is set, so later events are dropped instead of piling up in _heldTokens.
    _attributionStarted = true;
    const std::string appToken = _adKeys->AdjustAppToken();
    if (appToken.empty()) {
        Engine::Log::Warning("ScalabilityAdWrapper: no app token; no attribution events are sent");
        return;
    }
    _attributionOn = true;
    Sdk::Attribution::AttributionSdk& sdk = AttributionSdk();
    // The SDK hands its report to every listener, but its start callback only to whoever started
    // it last. The wrapper listens, and leaves the start to whoever came first, so that the
    // framework's attribution wrapper, which starts the SDK too, keeps its callback.
    const auto changed = [this](const Sdk::Attribution::AttributionReport& report) { OnAttributionChanged(report); };
    // Listening comes before Start, so a report delivered during the start is not lost.
    DisposeOnDestroy(_boundary.Listen(sdk.AttributionChanged(), changed));
    _boundary.Run([&] {
        if (sdk.IsStarted()) return;
        Sdk::Attribution::Config config;
        config.appToken = appToken;
        config.environment = Sdk::Attribution::Environment::Production;
        config.needsCost = true;
        sdk.Start(config);
    });
}

void ScalabilityAdWrapper::OnMaxSdkInitialized() {
    _maxSdkInitComplete = true;
    Sdk::Ads::MediationSdk& sdk = Mediation();
    // These listeners do not depend on placeBannerAndInterstitial, because CoShowInterstitial
    // waits for them even when this wrapper does not load the ad itself.
    if (!_interstitialId.empty()) {
        DisposeOnDestroy(_boundary.Listen(sdk.InterstitialHidden(), [this](const Sdk::Ads::AdEvent&) {
            OnInterstitialEnd();
        }));
        // A failed display ends the show as a close does; without it CoShowInterstitial would keep
        // waiting for an ad that did not appear.
        DisposeOnDestroy(_boundary.Listen(sdk.InterstitialDisplayFailed(), [this](const Sdk::Ads::AdDisplayFailure&) {
            OnInterstitialEnd();
        }));
    }
    if (!placeBannerAndInterstitial) return;
    // No ad is asked for before the player's answer, where one is asked for.
    _adsWhenOpen = ConsentGate::Of(GetWorld()).WhenOpen([this] {
        Sdk::Ads::MediationSdk& mediation = Mediation();
        if (!_bannerId.empty()) {
            _boundary.Run([&] {
                mediation.CreateBanner(_bannerId, Sdk::Ads::BannerPosition::BottomCenter);
                mediation.SetBannerBackgroundColor(_bannerId, glm::vec4(1.0f, 1.0f, 1.0f, 0.8f));
                mediation.ShowBanner(_bannerId);
            });
        }
        // Run apart from the banner calls, so a throw there does not cost the interstitial its
        // first load. Later loads are asked for by OnInterstitialEnd.
        if (!_interstitialId.empty()) _boundary.Run([&] { mediation.LoadInterstitial(_interstitialId); });
    });
}

// ---- Per frame ----

void ScalabilityAdWrapper::OnUpdate() {
    if (_waitingForMaxSdk) {
        // Starts as false so that a poll that throws counts as not initialised and is repeated
        // next frame.
        bool initialized = false;
        _boundary.Run([&] { initialized = Mediation().IsInitialized(); });
        if (initialized) {
            _waitingForMaxSdk = false;
            OnMaxSdkInitialized();
        }
    }

    // Scaled time: a paused game sends no engagement.
    if (!(engagementEventInterval > 0.0f)) return;
    _time += GetWorld().GetClock().DeltaTime();
    // Subtracting the interval keeps the remainder: with an interval of 10, a time of 10.02 sends
    // one event and carries 0.02 over. At most one event goes out per frame, so after a very long
    // frame the rest follow on the next ones.
    if (_time >= engagementEventInterval) {
        SendAdjustEvent(_adKeys->AdjustEngagementEventToken());
        _time -= engagementEventInterval;
    }
}

// ---- Attribution events ----

void ScalabilityAdWrapper::SendAdjustEvent(const std::string& token) {
    EnsureStarted();
    // An event with no token configured is dropped before it can be queued.
    if (token.empty()) return;
    if (!_attributionStarted) {
        _heldTokens.push_back(token);
        return;
    }
    if (!_attributionOn) return;
    _boundary.Run([&] { AttributionSdk().TrackEvent(Sdk::Attribution::Event(token)); });
}

void ScalabilityAdWrapper::OnLevelStart() {
    // Needed although SendAdjustEvent does the same: its argument reads _adKeys before the call is
    // entered, and _adKeys is set by start-up.
    EnsureStarted();
    SendAdjustEvent(_adKeys->AdjustLevelStartEventToken());
}

void ScalabilityAdWrapper::OnLevelEnd(bool justLooped) {
    EnsureStarted();
    SendAdjustEvent(_adKeys->AdjustLevelEndEventToken());
    // A loop is reported in addition to the level end, after it.
    if (justLooped) SendAdjustEvent(_adKeys->AdjustLevelLoopEventToken());
}

void ScalabilityAdWrapper::OnReward(RewardType rewardType) {
    EnsureStarted();
    // Stays empty for a value outside the enum, and SendAdjustEvent then sends nothing.
    std::string token;
    switch (rewardType) {
        case RewardType::Enhance: token = _adKeys->AdjustRewardEnhanceEventToken(); break;
        case RewardType::Bullet: token = _adKeys->AdjustRewardBulletEventToken(); break;
        case RewardType::Milestone: token = _adKeys->AdjustRewardMilestoneEventToken(); break;
        case RewardType::Money: token = _adKeys->AdjustRewardMoneyEventToken(); break;
    }
    SendAdjustEvent(token);
}

void ScalabilityAdWrapper::OnRevenuePaid(const Sdk::Ads::AdInfo& info) {
    // Unlike event tokens, revenue paid before attribution is on is dropped, not held.
    if (!_attributionOn) return;
    Sdk::Attribution::AdRevenue record{std::string(MaxRevenueSource)};
    record.SetRevenue(info.revenue, "USD");
    record.SetAdRevenueNetwork(info.networkName);
    record.SetAdRevenueUnit(info.adUnitIdentifier);
    record.SetAdRevenuePlacement(info.placement);
    AttributionSdk().TrackAdRevenue(record);
}

void ScalabilityAdWrapper::OnAttributionChanged(const Sdk::Attribution::AttributionReport& report) {
    _attribution = AttributionInfo::From(report);
    // A player who said no thanks is not followed by the advertising identifier.
    if (!ConsentGate::Of(GetWorld()).Personalised()) _attribution->AdId.clear();
    // The log reads the stored copy, not the report, which still carries the advertising id that
    // may just have been cleared.
    const AttributionInfo& info = *_attribution;
    Engine::Log::Message("Adjust AttributionChanged\nAdGroup: " + info.AdGroup + "\nAdId: " + info.AdId +
                         "\nCampaign: " + info.Campaign + "\nClickLabel: " + info.ClickLabel +
                         "\nCostAmount: " + CostText(info.CostAmount) + "\nCostCurrency: " + info.CostCurrency +
                         "\nCostType: " + info.CostType + "\nCreative: " + info.Creative +
                         "\nNetwork: " + info.Network + "\nTrackerName: " + info.TrackerName +
                         "\nTrackerToken: " + info.TrackerToken);
}

// ---- Ads ----

void ScalabilityAdWrapper::OnHiddenCommandMatch() {
    EnsureStarted();
    // A match made while the SDK is still initialising does nothing and is not remembered.
    if (_maxSdkInitComplete) _boundary.Run([&] { Mediation().ShowMediationDebugger(); });
}

// Asks for a show, then waits frame by frame until OnInterstitialEnd clears _playingInterstitial.
// If there is no ad unit or no loaded ad, the flag is left alone and the routine ends without
// waiting, unless an earlier show is still running: the flag is shared, so this call then waits
// for that one.
Engine::Routine ScalabilityAdWrapper::CoShowInterstitial() {
    EnsureStarted();
    if (!showInterstitial) {
        Engine::Log::Exception(
            std::logic_error("ScalabiliryAdWrapper.CoShowInterstitial: enable 'showInterstitial' flag."));
        co_return;
    }
    if (!_interstitialId.empty()) {
        const bool asked = _boundary.Run([&] {
            if (Mediation().IsInitialized() && Mediation().IsInterstitialReady(_interstitialId)) {
                // Set before the show call, because an end event raised during it would otherwise
                // be overwritten and the wait below would not finish.
                _playingInterstitial = true;
                Mediation().ShowInterstitial(_interstitialId);
            }
        });
        // A show the SDK refused by throwing never reports its end.
        if (!asked) _playingInterstitial = false;
    }
    while (_playingInterstitial) co_await Engine::NextFrame{};
}

void ScalabilityAdWrapper::OnInterstitialEnd() {
    // The boundary contains a throw from this load, so the flag below is still cleared and the
    // waiting routine can end.
    if (placeBannerAndInterstitial) _boundary.Run([&] { Mediation().LoadInterstitial(_interstitialId); });
    _playingInterstitial = false;
}

}  // namespace Ostrel::HyperCasual
