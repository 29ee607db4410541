/*
 * Queues analytics events and hands them, in the order they were added, to Firebase and to the
 * attribution wrapper. Adding an event, setting the user property or Firebase, and ManualUpdate
 * all lead to TrySend, which delivers once a Firebase wrapper is set, has finished initialising
 * and _mayDeliver, if set, agrees. Attribution therefore waits for Firebase as well. Revenue and
 * purchase records for attribution bypass the queue and go straight to AdjustWrapper.
 */
#include "Framework/Analytics/Analytics.h"

#include <cassert>

#include <fmt/format.h>

#include "Engine/Log/Log.h"
#include "Framework/Analytics/AdjustWrapper.h"
#include "Framework/Analytics/EventNames.h"
#include "Framework/Analytics/FirebaseWrapper.h"

namespace Ostrel::HyperCasual {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx, and the mask keeps those top two bits. In "é",
// 0xC3 gives 0xC0 and starts the character, while 0xA9 gives 0x80 and continues it.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The first MaxStringLength characters (UTF-8 code points) of the text.
std::string_view Capped(std::string_view text) {
    if (text.size() <= Analytics::MaxStringLength) return text;  // no more bytes than that, so no more characters
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsContinuationByte(text[i])) continue;
        // Cuts where the first surplus character begins, so no character is split. With a limit of
        // 3, "aéiou" is cut at byte 4, the "o", and gives "aéi".
        if (characters == Analytics::MaxStringLength) return text.substr(0, i);
        ++characters;
    }
    // Reached when the text has more bytes than the limit but no more characters.
    return text;
}

}  // namespace

Analytics::Param::Param(ParamType type, std::string customName, std::int64_t value)
    : _type(type), _valueType(ValueType::Int), _customName(std::move(customName)), _intValue(value) {}

Analytics::Param::Param(ParamType type, std::string customName, double value)
    : _type(type), _valueType(ValueType::Float), _customName(std::move(customName)), _floatValue(value) {}

// Capping at construction gives both back ends the same text. The custom name is not capped.
Analytics::Param::Param(ParamType type, std::string customName, std::string_view value)
    : _type(type), _valueType(ValueType::String), _customName(std::move(customName)), _stringValue(Capped(value)) {}

Analytics::Analytics(AdjustWrapper& adjust, std::string applicationVersion)
    : _adjust(&adjust), _applicationVersion(std::move(applicationVersion)) {}

Analytics::~Analytics() = default;

void Analytics::SetFirebase(std::unique_ptr<IFirebaseWrapper> firebase) {
    _firebase = std::move(firebase);
    // Events recorded before Firebase was set may be waiting, and can go out now.
    TrySend();
}

void Analytics::Initialize(bool firstOpen) {
    if (firstOpen) AddEvent(EventNames::FirstOpen, {Param("version", std::string_view(_applicationVersion))});
    AddEvent(EventNames::SessionStart, {Param("version", std::string_view(_applicationVersion))});
}

void Analytics::ManualUpdate() { TrySend(); }

void Analytics::AddEvent(EventType type, std::vector<Param> parameters) {
    _eventQueue.emplace_back(type, std::move(parameters));
    TrySend();
}

void Analytics::AddEvent(std::string customEventName, std::vector<Param> parameters) {
    _eventQueue.emplace_back(std::move(customEventName), std::move(parameters));
    TrySend();
}

void Analytics::AddEvent(EventType type, std::string customEventName, std::vector<Param> parameters) {
    // The custom name counts only for the Custom type; with another type it is ignored.
    if (type == EventType::Custom) {
        AddEvent(std::move(customEventName), std::move(parameters));
    } else {
        AddEvent(type, std::move(parameters));
    }
}

void Analytics::AddErrorEvent(std::string_view message) { AddEvent(EventNames::Error, {Param("arg", message)}); }

void Analytics::AddRevenueEvent(std::string_view userPlacement, double revenue, std::string_view networkName,
                                std::string_view adUnitId, std::string_view maxPlacement) {
    AddEvent(EventNames::Revenue, {Param("placement", userPlacement), Param("revenue", revenue)});
    // The queued event can wait for delivery, but this record goes out at once, and AdjustWrapper
    // drops it if it has not started.
    _adjust->SendMaxRevenueEvent(revenue, networkName, adUnitId, maxPlacement);
}

void Analytics::AddPurchaseEvent(const PurchasedProduct& item) {
    AddEvent(EventNames::Purchase, {Param("id", std::string_view(item.id)), Param("price", item.localizedPrice),
                                    Param("currency", std::string_view(item.currencyCode))});
    // Attribution hears of a purchase in two forms: the generic event from the queue and this one,
    // which carries the revenue under the purchase token.
    _adjust->SendPurchaseEvent(item.localizedPrice, item.currencyCode);
    Engine::Log::Message(
        fmt::format("PurchaseEvent: {} {} {} {}", item.id, item.localizedPrice, item.currencyCode, item.priceText));
}

void Analytics::SetUserProperty(std::vector<std::pair<std::string, std::string>> pairs) {
    _userProperty = UserProperty{std::move(pairs)};
    TrySend();
}

void Analytics::TrySend() {
    if (_delivering || !_firebase || _firebase->Initializing()) return;
    // Most frames have nothing to deliver: the condition is asked only when something waits.
    if (_eventQueue.empty() && (!_userProperty || _userPropertySent)) return;
    if (_mayDeliver && !_mayDeliver()) return;
    // A back end's send can record an event (a failure it logs is forwarded here): the nested
    // call returns at once and the event goes out from this loop, after the ones before it.
    struct DeliveryScope {
        // The destructor resets the flag even when a send throws; left set, it would block all
        // later deliveries.
        bool& delivering;
        explicit DeliveryScope(bool& flag) : delivering(flag) { delivering = true; }
        ~DeliveryScope() { delivering = false; }
    } scope(_delivering);

    if (_userProperty && !_userPropertySent) SendUserProperty();
    while (!_eventQueue.empty()) {
        // Taken off the queue before sending, so an event whose send throws is not at the front to
        // go out again. If sending A from [A, B] records C, the loop goes on with B and then C.
        const Event event = std::move(_eventQueue.front());
        _eventQueue.pop_front();
        SendEvent(event);
    }
}

void Analytics::SendEvent(const Event& event) {
    // Firebase can finish initialising without being ready. It then misses the event, which is not
    // kept for it, while attribution still gets it.
    if (_firebase->Ready()) _firebase->SendEvent(event);
    _adjust->SendEvent(event);
}

void Analytics::SendUserProperty() {
    assert(_userProperty);
    if (_firebase->Ready()) _firebase->SendUserProperty(*_userProperty);
    _adjust->SendUserProperty(*_userProperty);
    _userPropertySent = true;
}

}  // namespace Ostrel::HyperCasual
