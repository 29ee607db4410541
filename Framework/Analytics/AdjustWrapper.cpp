/*
 * Turns level milestones, analytics records and revenue into calls on the attribution SDK.
 * ManualStart waits at the consent gate, then StartNow makes the keys and either starts the SDK or
 * joins one already running. _started guards the sending paths: what arrives earlier is dropped,
 * not queued, except the tracking-status request, which StartNow replays. Since _adKeys is set
 * before _started can become true, code past that check may dereference the keys.
 */
#include "Framework/Analytics/AdjustWrapper.h"

#include <fmt/format.h>

#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Framework/Analytics/EventNames.h"
#include "Framework/Consent/ConsentGate.h"
#include "Sdk/Runtime/SdkRuntime.h"

namespace Ostrel::HyperCasual {

namespace {

// An empty result tells AddParameter to leave the parameter out. That happens for a custom
// parameter with an empty name as well as for a type outside the three cases.
std::string ParameterKey(const Analytics::Param& param) {
    switch (param.GetType()) {
        case Analytics::ParamType::LevelName: return "level_name";
        case Analytics::ParamType::Index: return "index";
        case Analytics::ParamType::Custom: return param.CustomName();
    }
    return {};
}

// Callback parameters are text, so the value is written out by its stored kind: the integer 7
// gives "7" and the float 0.25 gives "0.250000000000000000".
std::string ParameterValue(const Analytics::Param& param) {
    switch (param.GetValueType()) {
        case Analytics::ValueType::Int: return std::to_string(param.IntValue());
        // Fixed-point with 18 decimals, as the attribution dashboards expect.
        case Analytics::ValueType::Float: return fmt::format("{:.18f}", param.FloatValue());
        case Analytics::ValueType::String: return param.StringValue();
    }
    return {};
}

}  // namespace

AdjustWrapper::AttributionInfo AdjustWrapper::AttributionInfo::From(const Sdk::Attribution::AttributionReport& report) {
    // Filled by position, so this order must match the field order of AttributionInfo. Two text
    // fields swapped here would still compile and end up under the wrong labels.
    return {report.adid,     report.network,    report.adgroup,      report.campaign,
            report.creative, report.clickLabel, report.trackerName,  report.trackerToken,
            report.costType, report.costAmount, report.costCurrency, report.fbInstallReferrer};
}

std::string AdjustWrapper::AttributionInfo::ToString() const {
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
    line("CostAmount", fmt::format("{}", CostAmount.value_or(0.0)));
    line("CostCurrency", CostCurrency);
    line("FbInstallReferrer", FbInstallReferrer);
    return text;
}

AdjustWrapper::AdjustWrapper() : _alive(std::make_shared<Alive>(Alive{this})) {}

AdjustWrapper::AdjustWrapper(Sdk::Attribution::AttributionSdk& sdk)
    : _sdk(&sdk), _alive(std::make_shared<Alive>(Alive{this})) {}

// A copy takes only the settings and the SDK choice. It gets an Alive of its own, because sharing
// one would send its callbacks to the original, and it begins unstarted, without keys, report or
// gathered time.
AdjustWrapper::AdjustWrapper(const AdjustWrapper& other)
    : Engine::Component(other),
      engagementEventInterval(other.engagementEventInterval),
      _sdk(other._sdk),
      _alive(std::make_shared<Alive>(Alive{this})) {}

std::unique_ptr<Engine::Component> AdjustWrapper::Clone() const {
    // The copy constructor is protected, which std::make_unique cannot reach, hence the plain new.
    return std::unique_ptr<AdjustWrapper>(new AdjustWrapper(*this));
}

Sdk::Attribution::AttributionSdk& AdjustWrapper::AttributionSdk() const {
    return _sdk ? *_sdk : Sdk::Runtime::Of(GetWorld()).Attribution();
}

void AdjustWrapper::ManualStart() {
    if (_startAsked) return;
    // Set before the gate is asked, because an open gate can run StartNow inside the WhenOpen
    // call.
    _startAsked = true;
    // Not before the player's answer, where consent is asked for.
    _startWhenOpen = ConsentGate::Of(GetWorld()).WhenOpen([this] { StartNow(); });
}

void AdjustWrapper::StartNow() {
    // The keys stay even when the start stops below. Level calls then get past their null check
    // and end at the _started check in SendEvent.
    _adKeys = AdKeys::Instantiate(GetWorld().GetAssets());
    const std::string appToken = _adKeys->AdjustAppToken();
    if (appToken.empty()) {
        Engine::Log::Warning("AdjustWrapper: no app token; the attribution SDK is not started");
        return;
    }
    Sdk::Attribution::AttributionSdk& sdk = AttributionSdk();
    bool startedBefore = false;
    // If the question itself throws, the wrapper stays unstarted and the session-start event is
    // not sent.
    if (!_boundary.Run([&] { startedBefore = sdk.IsStarted(); })) return;
    if (startedBefore) {
        // Started once per run, by whoever comes first (the level-paced ad wrapper starts it
        // too): a second start would only take the first one's callback away, so the report is
        // heard as every listener hears it.
        DisposeOnDestroy(_boundary.Listen(sdk.AttributionChanged(), [this](const Sdk::Attribution::AttributionReport& r) {
            OnAttributionChanged(r);
        }));
        _started = true;
    } else {
        Sdk::Attribution::Config config;
        config.appToken = appToken;
        config.environment = Sdk::Attribution::Environment::Production;
        config.needsCost = true;
        // Held weakly: a strong copy would keep Alive, and its pointer to a destroyed wrapper, for
        // as long as the SDK holds the callback.
        const std::weak_ptr<Alive> alive = _alive;
        config.attributionChanged = [alive](const Sdk::Attribution::AttributionReport& report) {
            if (const std::shared_ptr<Alive> self = alive.lock()) self->wrapper->OnAttributionChanged(report);
        };
        // A Start that throws leaves _started false, so the session-start event below is dropped
        // too.
        _started = _boundary.Run([&] { sdk.Start(config); });
    }
    SendEvent(_adKeys->AdjustSessionStartEventToken());
    // Replays a request that came while the start was waiting; it has to follow the assignment of
    // _started, which OnMaxSdkInitialized checks.
    if (_attStatusAsked) OnMaxSdkInitialized();
}

void AdjustWrapper::ManualUpdate() {
    // Written as a negated comparison so that a NaN interval is turned away along with zero and
    // negative ones.
    if (!_started || !(engagementEventInterval > 0.0f)) return;
    _time += GetWorld().GetClock().DeltaTime();
    if (_time >= engagementEventInterval) {
        SendEvent(_adKeys->AdjustEngagementEventToken());
        // Subtracting keeps the overshoot, so the period does not drift: at 30 seconds, 30.02
        // leaves 0.02. One call sends at most one event; after a 65-second step 35 remains, and
        // the next call sends another.
        _time -= engagementEventInterval;
    }
}

void AdjustWrapper::OnMaxSdkInitialized() {
    // Asked before the start waits for it.
    _attStatusAsked = true;
    if (!_started) return;
    _boundary.Run([&] { AttributionSdk().CheckForNewAttStatus(); });
}

void AdjustWrapper::OnLevelStart() {
    // The keys are null until the gate has opened, so a level begun before then reports nothing.
    if (_adKeys) SendEvent(_adKeys->AdjustLevelStartEventToken());
}

void AdjustWrapper::OnLevelEnd(bool justLooped) {
    if (!_adKeys) return;
    SendEvent(_adKeys->AdjustLevelEndEventToken());
    if (justLooped) SendEvent(_adKeys->AdjustLevelLoopEventToken());
}

void AdjustWrapper::SendEvent(const std::string& token) {
    if (token.empty()) return;
    SendEvent(Sdk::Attribution::Event(token));
}

void AdjustWrapper::SendEvent(const Sdk::Attribution::Event& event) {
    // Token-based, generic and purchase events all end here, the one place that calls TrackEvent.
    if (!_started) return;
    _boundary.Run([&] { AttributionSdk().TrackEvent(event); });
}

void AdjustWrapper::SendEvent(const Analytics::Event& data) {
    // Checked before the event is built, not just in the final SendEvent, because
    // GenerateGenericEvent dereferences _adKeys.
    if (!_started) return;
    Sdk::Attribution::Event event = GenerateGenericEvent(std::string(EventNames::NameOf(data)));
    for (const Analytics::Param& param : data.Parameters()) AddParameter(event, param);
    SendEvent(event);
}

void AdjustWrapper::SendUserProperty(const Analytics::UserProperty& data) {
    if (!_started) return;
    Sdk::Attribution::Event event = GenerateGenericEvent("user_properties");
    for (const auto& [key, value] : data.Pairs) event.AddCallbackParameter(key, value);
    SendEvent(event);
}

void AdjustWrapper::SendMaxRevenueEvent(double revenue, std::string_view networkName, std::string_view adUnitId,
                                        std::string_view placement) {
    if (!_started) return;
    Sdk::Attribution::AdRevenue record{std::string(MaxRevenueSource)};
    // The currency is fixed, so the caller must pass the revenue in US dollars; nothing is
    // converted here.
    record.SetRevenue(revenue, "USD");
    record.SetAdRevenueNetwork(std::string(networkName));
    record.SetAdRevenueUnit(std::string(adUnitId));
    record.SetAdRevenuePlacement(std::string(placement));
    _boundary.Run([&] { AttributionSdk().TrackAdRevenue(record); });
}

void AdjustWrapper::SendPurchaseEvent(double revenue, std::string_view currencyCode) {
    if (!_started) return;
    Sdk::Attribution::Event event(_adKeys->AdjustPurchaseEventToken());
    event.SetRevenue(revenue, std::string(currencyCode));
    SendEvent(event);
}

// Needs _adKeys, so callers check _started first. The "adid" parameter is added in any case, with
// an empty value when personalisation is refused or GetAdid throws.
Sdk::Attribution::Event AdjustWrapper::GenerateGenericEvent(std::string eventName) {
    Sdk::Attribution::Event event(_adKeys->AdjustGenericEventToken());
    event.AddCallbackParameter("event_name", std::move(eventName));
    std::string adid;
    // After a refusal no record carries the device's identifier.
    if (ConsentGate::Of(GetWorld()).Personalised()) _boundary.Run([&] { adid = AttributionSdk().GetAdid(); });
    event.AddCallbackParameter("adid", std::move(adid));
    return event;
}

void AdjustWrapper::AddParameter(Sdk::Attribution::Event& event, const Analytics::Param& param) {
    std::string key = ParameterKey(param);
    if (key.empty()) return;
    event.AddCallbackParameter(std::move(key), ParameterValue(param));
}

void AdjustWrapper::OnAttributionChanged(const Sdk::Attribution::AttributionReport& report) {
    // The callback given in Config arrives without passing through the boundary, so the whole
    // handling is wrapped here.
    _boundary.Run([&] {
        _attribution = AttributionInfo::From(report);
        // Cleared before the report is logged, so that a refused identifier reaches neither the
        // log nor Attribution().
        if (!ConsentGate::Of(GetWorld()).Personalised()) _attribution->AdId.clear();
        Engine::Log::Message(_attribution->ToString());
    });
}

}  // namespace Ostrel::HyperCasual
