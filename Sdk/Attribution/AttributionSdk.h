#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Reactive/Observable.h"
#include "Engine/Reactive/Subject.h"
#include "Sdk/Attribution/AttributionConfig.h"
#include "Sdk/Attribution/AttributionReport.h"
#include "Sdk/Core/CallRecord.h"
#include "Sdk/Core/DeviceConfig.h"

namespace Sdk {
class MainThread;
}  // namespace Sdk

namespace Sdk::Attribution {

enum class Environment { Sandbox, Production };
std::string_view Name(Environment environment);  // "sandbox", "production"

struct Config {
    std::string appToken;
    Environment environment = Environment::Production;
    bool needsCost = false;  // ask for the cost fields of the report; without it they come empty
    // Called on the main thread when the report arrives or changes.
    std::function<void(const AttributionReport&)> attributionChanged;
};

// An event to track, made from its event token, with callback parameters (kept in the order they
// were added; adding a key again replaces its value in place) and an optional revenue.
class Event {
public:
    explicit Event(std::string token) : _token(std::move(token)) {}

    void AddCallbackParameter(std::string key, std::string value);
    void SetRevenue(double amount, std::string currency);

    const std::string& Token() const { return _token; }
    const std::vector<std::pair<std::string, std::string>>& CallbackParameters() const { return _parameters; }
    const std::optional<double>& Revenue() const { return _revenue; }
    const std::string& Currency() const { return _currency; }

private:
    std::string _token;
    std::vector<std::pair<std::string, std::string>> _parameters;
    std::optional<double> _revenue;
    std::string _currency;
};

// The revenue of one ad impression, from the mediation platform named by `source`.
class AdRevenue {
public:
    explicit AdRevenue(std::string source) : _source(std::move(source)) {}

    void SetRevenue(double amount, std::string currency);
    void SetAdRevenueNetwork(std::string network) { _network = std::move(network); }
    void SetAdRevenueUnit(std::string unit) { _unit = std::move(unit); }
    void SetAdRevenuePlacement(std::string placement) { _placement = std::move(placement); }

    const std::string& Source() const { return _source; }
    const std::optional<double>& Revenue() const { return _revenue; }
    const std::string& Currency() const { return _currency; }
    const std::string& Network() const { return _network; }
    const std::string& Unit() const { return _unit; }
    const std::string& Placement() const { return _placement; }

private:
    std::string _source;
    std::optional<double> _revenue;
    std::string _currency;
    std::string _network;
    std::string _unit;
    std::string _placement;
};

// The stand-in of the mobile attribution SDK. Start registers the app; the attribution report
// arrives on the main thread after the configured delay, once per install: the SDK keeps a
// small state file in the data directory (sdk/attribution_state.json), as a real SDK keeps its
// state on the device, and reports again in a later run only if the configured report has
// changed. Tracked events and ad revenues go to sdk/attribution.jsonl with masked tokens.
//
// While the device is offline (device.networkReachable false) nothing reaches the SDK's server:
// the report waits for the network, and what is tracked meanwhile is recorded with
// "offline": true and kept on the device until the network is back ("event.HeldPackagesSent").
class AttributionSdk {
public:
    // The thread and the config's sections must outlive the SDK.
    // Its record goes under <dataFolder>/sdk/.
    AttributionSdk(MainThread& mainThread, const AttributionConfig& config, const DeviceConfig& device,
                   const std::filesystem::path& dataFolder);
    AttributionSdk(const AttributionSdk&) = delete;
    AttributionSdk& operator=(const AttributionSdk&) = delete;

    // Starts the SDK once per process. A later Start only hands over the attribution callback
    // (the new owner's), so a callback never outlives the object that gave it.
    void Start(const Config& config);
    bool IsStarted() const { return _started; }
    // Tracked before Start, an event or ad revenue is dropped with a warning (and recorded so).
    void TrackEvent(const Event& event);
    void TrackAdRevenue(const AdRevenue& revenue);
    // The device's attribution id: empty until the install has been attributed (in an earlier
    // run or by this run's report).
    std::string GetAdid() const;
    void CheckForNewAttStatus();

    // The report as it arrives, for listeners other than the starter's callback.
    Engine::Observable<AttributionReport>& AttributionChanged() { return _attributionChanged; }

    // What it was asked, as written to its JSON Lines file.
    const CallRecord& Calls() const { return _record; }

    // How often an offline SDK looks for the network again, in seconds.
    static constexpr double OfflineRetryInterval = 1.0;

private:
    bool Online() const;
    // Marks what is tracked while offline, and sends it once the network is back.
    void HoldWhileOffline(Engine::Json& arguments);
    void SendHeldPackages();

    // What the state file says about earlier runs.
    struct State {
        bool delivered = false;
        std::string adid;
        bool sameReport = false;  // the delivered report is the configured one
    };
    State ReadState() const;
    void WriteState(const AttributionReport& report) const;
    void Deliver();

    MainThread& _main;
    const AttributionConfig& _config;
    const DeviceConfig& _device;
    CallRecord _record;
    std::filesystem::path _statePath;  // that the install was attributed, as a phone remembers
    bool _started = false;
    bool _needsCost = false;
    std::function<void(const AttributionReport&)> _callback;
    std::string _adid;
    int _heldPackages = 0;
    Engine::Subject<AttributionReport> _attributionChanged;
};

}  // namespace Sdk::Attribution
