/*
 * Records attribution calls and delivers the install's attribution report, remembering across runs
 * that it was delivered. Start reads the state file and either stops there or schedules Deliver,
 * which waits for the network, saves the state and then tells the callback and the subscribers.
 * Events and ad revenue tracked before Start are recorded as dropped; those tracked offline are
 * counted and reported together by a retry task. The posted tasks capture the SDK itself, so it
 * has to outlive them.
 */
#include "Sdk/Attribution/AttributionSdk.h"

#include <fmt/format.h>

#include "Engine/Log/Log.h"
#include "Engine/Storage/FileIO.h"
#include "Sdk/Attribution/AttributionState.h"
#include "Sdk/Core/MainThread.h"

namespace Sdk::Attribution {

namespace {

// 65,536 bytes, the size limit given to the read of the state file.
constexpr std::size_t MaxStateBytes = 64 * 1024;

Engine::Json ParametersJson(const std::vector<std::pair<std::string, std::string>>& parameters) {
    Engine::Json json = Engine::Json::object();
    for (const auto& [key, value] : parameters) json[key] = value;
    return json;
}

}  // namespace

std::string_view Name(Environment environment) {
    return environment == Environment::Sandbox ? "sandbox" : "production";
}

// Keys stay unique: adding "a"=1, "b"=2, "a"=3 leaves "a"=3 and "b"=2, with "a" still in its first
// place.
void Event::AddCallbackParameter(std::string key, std::string value) {
    for (auto& [existing, existingValue] : _parameters) {
        if (existing == key) {
            existingValue = std::move(value);
            return;
        }
    }
    _parameters.emplace_back(std::move(key), std::move(value));
}

void Event::SetRevenue(double amount, std::string currency) {
    _revenue = amount;
    _currency = std::move(currency);
}

void AdRevenue::SetRevenue(double amount, std::string currency) {
    _revenue = amount;
    _currency = std::move(currency);
}

AttributionSdk::AttributionSdk(MainThread& mainThread, const AttributionConfig& config, const DeviceConfig& device,
                               const std::filesystem::path& dataFolder)
    : _main(mainThread), _config(config), _device(device), _record("attribution.jsonl", mainThread, dataFolder),
      _statePath(dataFolder / "sdk" / "attribution_state.json") {}

void AttributionSdk::Start(const Config& config) {
    _record.Write("Start", {{"appToken", MaskIdentifier(config.appToken)},
                            {"environment", Name(config.environment)},
                            {"needsCost", config.needsCost},
                            {"attributionCallback", static_cast<bool>(config.attributionChanged)}});
    // Replaced before the started check, so a later Start can swap the callback, or remove it by
    // passing an empty one. The token, environment and cost choice of that later call have no
    // effect beyond the record.
    _callback = config.attributionChanged;
    if (_started) {
        Engine::Log::Message("Attribution SDK: already started; only the attribution callback changes hands");
        return;
    }
    if (config.appToken.empty()) Engine::Log::Warning("Attribution SDK: started without an app token");
    _started = true;
    _needsCost = config.needsCost;

    const State state = ReadState();
    // An id delivered in an earlier run is available at once, even when a changed report is still
    // to be delivered.
    if (state.delivered) _adid = state.adid;
    // Nothing is posted here, so the callback stays silent in this run. If the stored report
    // differs from the configured one, Deliver is scheduled as for a new install.
    if (state.delivered && state.sameReport) return;  // this install was attributed already
    _main.Post(_config.reportDelay, [this] { Deliver(); });
}

void AttributionSdk::TrackEvent(const Event& event) {
    Engine::Json arguments{{"token", MaskIdentifier(event.Token())},
                           {"callbackParameters", ParametersJson(event.CallbackParameters())}};
    // Without a revenue both keys are left out, whereas TrackAdRevenue writes a null revenue.
    if (event.Revenue()) {
        arguments["revenue"] = *event.Revenue();
        arguments["currency"] = event.Currency();
    }
    if (!_started) {
        arguments["dropped"] = "the SDK is not started";
        Engine::Log::Warning("Attribution SDK: event " + MaskIdentifier(event.Token()) + " dropped: not started");
    } else {
        HoldWhileOffline(arguments);
    }
    _record.Write("TrackEvent", arguments);
}

void AttributionSdk::TrackAdRevenue(const AdRevenue& revenue) {
    Engine::Json arguments{{"source", revenue.Source()},
                           {"revenue", revenue.Revenue() ? Engine::Json(*revenue.Revenue()) : Engine::Json(nullptr)},
                           {"currency", revenue.Currency()},
                           {"network", revenue.Network()},
                           {"unit", MaskIdentifier(revenue.Unit())},
                           {"placement", revenue.Placement()}};
    if (!_started) {
        arguments["dropped"] = "the SDK is not started";
        Engine::Log::Warning("Attribution SDK: ad revenue from " + revenue.Source() + " dropped: not started");
    } else {
        HoldWhileOffline(arguments);
    }
    _record.Write("TrackAdRevenue", arguments);
}

std::string AttributionSdk::GetAdid() const { return _adid; }

void AttributionSdk::CheckForNewAttStatus() { _record.Write("CheckForNewAttStatus"); }

// Reads the device config on each call, so a network change is noticed at the next call or retry.
bool AttributionSdk::Online() const { return _device.networkReachable; }

void AttributionSdk::HoldWhileOffline(Engine::Json& arguments) {
    if (Online()) return;
    // Kept on the device and sent once the network is back.
    arguments["offline"] = true;
    // The old count is compared, so only the first held package posts the task: three offline
    // calls take the count from 0 to 3 with one task pending.
    if (_heldPackages++ == 0) _main.Post(OfflineRetryInterval, [this] { SendHeldPackages(); });
}

// While still offline the task posts itself again and keeps the count, so one retry chain serves
// all packages held meanwhile.
void AttributionSdk::SendHeldPackages() {
    if (!Online()) {
        _main.Post(OfflineRetryInterval, [this] { SendHeldPackages(); });
        return;
    }
    _record.Write("event.HeldPackagesSent", {{"count", _heldPackages}});
    // Back to zero so that the next offline package starts a new retry task; otherwise it would be
    // counted but never reported.
    _heldPackages = 0;
}

void AttributionSdk::Deliver() {
    // The report comes from the SDK's server: not while the device is offline.
    if (!Online()) {
        _main.Post(OfflineRetryInterval, [this] { Deliver(); });
        return;
    }
    const AttributionReport& report = _config.report;
    _adid = report.adid;
    // Saves the full report, before the cost fields are cleared below, because ReadState compares
    // the file with the full configured report. Saving the trimmed copy would make a report with a
    // cost look changed on the next Start. The state is also written before any listener runs.
    WriteState(report);
    // A copy: a listener may start the SDK again, or the config may change, while it runs. The cost
    // fields come only to an app that asked for them.
    AttributionReport delivered = report;
    if (!_needsCost) {
        delivered.costType.clear();
        delivered.costAmount.reset();
        delivered.costCurrency.clear();
    }
    _record.Write("event.AttributionChanged", {{"report", ToJson(delivered)}});
    // Called through a copy, since the callback may call Start and replace _callback while it is
    // still running. The callback hears the report before the subscribers do.
    if (auto callback = _callback) callback(delivered);
    _attributionChanged.OnNext(delivered);
}

AttributionSdk::State AttributionSdk::ReadState() const {
    State state;
    const std::filesystem::path path = _statePath;
    // Writes of the state that a killed run left unfinished; no write of this process is under way yet.
    Engine::RemoveStaleTemporaryFiles(path);
    const std::optional<std::string> text = Engine::ReadTextFile(path, MaxStateBytes);
    // A missing or unreadable file gives a default State, so Start goes on to schedule a delivery.
    if (!text) return state;
    std::string error;
    const std::optional<AttributionState> stored = ReadAttributionState(*text, &error);
    if (!stored) {
        // Like a device whose SDK storage was wiped: the install is attributed again.
        Engine::Log::Warning(fmt::format("Attribution SDK: state file '{}' is unreadable ({}); it is written anew",
                                         path.string(), error));
        return state;
    }
    state.delivered = stored->delivered;
    state.adid = stored->Adid();
    // Compared through the JSON form the file holds.
    state.sameReport = stored->report == ToJson(_config.report);
    return state;
}

void AttributionSdk::WriteState(const AttributionReport& report) const {
    // A failed write is only logged; Deliver carries on and still tells its listeners.
    if (!Engine::WriteTextFileAtomically(_statePath, AttributionStateText({true, ToJson(report)}))) {
        Engine::Log::Warning("Attribution SDK: the state file could not be written; the next run reports again");
    }
}

}  // namespace Sdk::Attribution
