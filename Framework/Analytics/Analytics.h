#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ostrel::HyperCasual {

class AdjustWrapper;
class IFirebaseWrapper;

// The framework's one entry point for analytics. Events are queued as they are recorded and
// delivered in that order to two back ends: the analytics SDK (through the Firebase wrapper,
// once one is set and its dependency check has ended) and the attribution SDK (through the
// attribution wrapper, always). One set of user properties per run goes out before the first
// delivered event.
//
// Nothing is delivered until SetFirebase: events recorded before wait in the queue. While the
// wrapper's dependency check runs the queue keeps filling; the first recording or frame after it
// has ended delivers the user properties and then the whole queue. From then on each recorded
// event goes out at once, as long as the delivery condition holds (SetDeliveryCondition: the
// player's consent decided and the device online); while it does not, events wait in the queue.
class Analytics {
public:
    enum class EventType : std::int32_t { AppOpen = 0, LevelStart = 1, LevelEnd = 2, Custom = 3 };
    enum class ParamType : std::int32_t { LevelName = 0, Index = 1, Custom = 2 };
    enum class ValueType : std::int32_t { Int = 0, Float = 1, String = 2 };

    // String values longer than this many characters (UTF-8 code points) keep only their first
    // MaxStringLength.
    static constexpr std::size_t MaxStringLength = 99;
    // One parameter of an event: a standard one (LevelName, Index) or a named one (Custom), with
    // an integer, a float or a string value. Read-only once made.
    class Param {
    public:
        template <std::integral Integer>
            requires(!std::same_as<Integer, bool>)
        Param(ParamType type, Integer value) : Param(type, {}, static_cast<std::int64_t>(value)) {}
        template <std::floating_point Float>
        Param(ParamType type, Float value) : Param(type, {}, static_cast<double>(value)) {}
        Param(ParamType type, std::string_view value) : Param(type, {}, value) {}
        // A null text is an absent value: "".
        Param(ParamType type, const char* value) : Param(type, {}, Text(value)) {}

        // Named parameters: Type() is Custom.
        template <std::integral Integer>
            requires(!std::same_as<Integer, bool>)
        Param(std::string customName, Integer value)
            : Param(ParamType::Custom, std::move(customName), static_cast<std::int64_t>(value)) {}
        template <std::floating_point Float>
        Param(std::string customName, Float value)
            : Param(ParamType::Custom, std::move(customName), static_cast<double>(value)) {}
        Param(std::string customName, std::string_view value)
            : Param(ParamType::Custom, std::move(customName), value) {}
        Param(std::string customName, const char* value)
            : Param(ParamType::Custom, std::move(customName), Text(value)) {}

        ParamType GetType() const { return _type; }
        ValueType GetValueType() const { return _valueType; }
        // The name of a Custom parameter; empty for the standard ones.
        const std::string& CustomName() const { return _customName; }
        std::int64_t IntValue() const { return _intValue; }
        double FloatValue() const { return _floatValue; }
        const std::string& StringValue() const { return _stringValue; }

    private:
        Param(ParamType type, std::string customName, std::int64_t value);
        Param(ParamType type, std::string customName, double value);
        Param(ParamType type, std::string customName, std::string_view value);
        static std::string_view Text(const char* value) { return value ? std::string_view(value) : std::string_view(); }

        ParamType _type;
        ValueType _valueType;
        std::string _customName;
        std::int64_t _intValue = 0;
        double _floatValue = 0.0;
        std::string _stringValue;
    };

    // An event: a standard type, or Custom with its name, and its parameters in order.
    class Event {
    public:
        Event(std::string customName, std::vector<Param> parameters)
            : _type(EventType::Custom), _customName(std::move(customName)), _parameters(std::move(parameters)) {}
        // A type without a name (a Custom event made this way has no name and is sent nowhere by
        // name).
        Event(EventType type, std::vector<Param> parameters) : _type(type), _parameters(std::move(parameters)) {}

        EventType GetType() const { return _type; }
        // Set only for Custom events.
        const std::string& CustomName() const { return _customName; }
        const std::vector<Param>& Parameters() const { return _parameters; }

    private:
        EventType _type;
        std::string _customName;
        std::vector<Param> _parameters;
    };

    // A set of user properties, in order.
    struct UserProperty {
        std::vector<std::pair<std::string, std::string>> Pairs;
    };

    // What a purchase report carries (the store integration fills it in).
    struct PurchasedProduct {
        std::string id;
        double localizedPrice = 0.0;  // in the store's currency
        std::string currencyCode;     // ISO 4217, e.g. "USD"
        std::string priceText;        // as the store shows it, e.g. "$0.99"
    };

    // The attribution wrapper must outlive this object. The application's version goes with
    // "ox_first_open" and "ox_session_start" ("" when it is not configured).
    explicit Analytics(AdjustWrapper& adjust, std::string applicationVersion = {});
    ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // Hands over the analytics back end (null takes it away: nothing is delivered then). Queued
    // events go out at the next recording or frame once its dependency check has ended.
    void SetFirebase(std::unique_ptr<IFirebaseWrapper> firebase);
    IFirebaseWrapper* Firebase() const { return _firebase.get(); }
    // Asked before each delivery: while it answers false everything stays queued. Its owner sets
    // it (the CPI test kit: the consent gate open and the device online); none delivers always.
    void SetDeliveryCondition(std::function<bool()> mayDeliver) { _mayDeliver = std::move(mayDeliver); }

    // Records "ox_first_open" (when firstOpen) and "ox_session_start", each with the version.
    void Initialize(bool firstOpen);
    // Once per frame: delivers what waits, when the back end has become ready.
    void ManualUpdate();

    void AddEvent(EventType type, std::vector<Param> parameters = {});
    void AddEvent(std::string customEventName, std::vector<Param> parameters = {});
    // The name is kept only for Custom events.
    void AddEvent(EventType type, std::string customEventName, std::vector<Param> parameters);
    // "ox_error" with ("arg", message).
    void AddErrorEvent(std::string_view message);
    // "ox_revenue" with the placement and the revenue (queued), and the attribution SDK's
    // ad-revenue record at once.
    void AddRevenueEvent(std::string_view userPlacement, double revenue, std::string_view networkName,
                         std::string_view adUnitId, std::string_view maxPlacement);
    // "ox_purchase" (queued) and the attribution SDK's purchase event at once.
    void AddPurchaseEvent(const PurchasedProduct& item);
    // Replaces the stored user properties. Only the first delivered set of a run goes out.
    void SetUserProperty(std::vector<std::pair<std::string, std::string>> pairs);

    // Events recorded but not yet delivered.
    std::size_t QueuedEventCount() const { return _eventQueue.size(); }
    bool UserPropertySent() const { return _userPropertySent; }
    const std::string& ApplicationVersion() const { return _applicationVersion; }

private:
    void TrySend();
    void SendEvent(const Event& event);
    void SendUserProperty();

    std::deque<Event> _eventQueue;
    std::optional<UserProperty> _userProperty;
    bool _userPropertySent = false;
    bool _delivering = false;
    AdjustWrapper* _adjust;
    std::unique_ptr<IFirebaseWrapper> _firebase;
    std::function<bool()> _mayDeliver;
    std::string _applicationVersion;
};

}  // namespace Ostrel::HyperCasual
