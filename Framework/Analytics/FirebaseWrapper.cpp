/*
 * Translates the framework's events and user properties into analytics SDK calls. The constructor
 * starts the dependency check, whose completion settles the two flags that Analytics reads to
 * decide when to deliver. Each SDK call runs inside the boundary, so a throw there does not reach
 * the caller. The send methods do not look at the ready flag themselves; the caller has to ask
 * first.
 */
#include "Framework/Analytics/FirebaseWrapper.h"

#include <fmt/format.h>

#include "Engine/Log/Log.h"
#include "Framework/Analytics/EventNames.h"
#include "Sdk/Runtime/SdkRuntime.h"

namespace Ostrel::HyperCasual {

FirebaseWrapper::FirebaseWrapper(bool isDummy, Sdk::Runtime& sdk)
    : _sdk(sdk.Analytics()), _mainThread(sdk.Main()), _alive(std::make_shared<Alive>(Alive{this})) {
    if (isDummy) return;
    _initializing = true;
    // The callback holds only a weak pointer: a strong one would keep Alive, with its raw wrapper
    // pointer, beyond the wrapper's own life.
    const std::weak_ptr<Alive> alive = _alive;
    const bool started = _boundary.Run([&] {
        _sdk.CheckAndFixDependenciesAsync([alive](Sdk::Analytics::DependencyStatus status) {
            if (const std::shared_ptr<Alive> self = alive.lock()) self->wrapper->OnDependenciesChecked(status);
        });
    });
    // No completion will come after a failed start, so the flag is cleared here; otherwise
    // Analytics would hold its queue for the whole run.
    if (!started) _initializing = false;
}

void FirebaseWrapper::OnDependenciesChecked(Sdk::Analytics::DependencyStatus status) {
    _initializing = false;
    _ready = status == Sdk::Analytics::DependencyStatus::Available;
    const std::string_view name = Sdk::Analytics::Name(status);
    // Both flags are settled before this, so a throw while formatting or logging cannot leave the
    // wrapper initializing.
    _boundary.Run([&] {
        Engine::Log::Message(
            fmt::format("FirebaseApp.CheckAndFixDependenciesAsync End: time={} Status={}", _mainThread.Now(), name));
        if (!_ready) Engine::Log::Error(fmt::format("Firebase Dependencies error: {}", name));
    });
}

void FirebaseWrapper::SendEvent(const Analytics::Event& event) {
    const std::string_view name = EventNames::NameOf(event);
    if (name.empty()) return;
    _boundary.Run([&] {
        if (event.Parameters().empty()) {
            _sdk.LogEvent(name);
            return;
        }
        std::vector<Sdk::Analytics::Parameter> parameters;
        parameters.reserve(event.Parameters().size());
        for (const Analytics::Param& param : event.Parameters()) {
            // A parameter without a name is left out and the rest still go: of three with one
            // nameless, two are sent.
            if (std::optional<Sdk::Analytics::Parameter> parameter = CreateFirebaseParameter(param)) {
                parameters.push_back(std::move(*parameter));
            }
        }
        _sdk.LogEvent(name, parameters);
    });
}

void FirebaseWrapper::SendUserProperty(const Analytics::UserProperty& data) {
    // Each pair has its own boundary run, so a throw on the second of three does not stop the
    // third.
    for (const auto& pair : data.Pairs) {
        _boundary.Run([&] { _sdk.SetUserProperty(pair.first, pair.second); });
    }
}

std::optional<Sdk::Analytics::Parameter> FirebaseWrapper::CreateFirebaseParameter(const Analytics::Param& param) {
    std::string name;
    switch (param.GetType()) {
        case Analytics::ParamType::LevelName: name = Sdk::Analytics::ParameterLevelName; break;
        case Analytics::ParamType::Index: name = Sdk::Analytics::ParameterIndex; break;
        case Analytics::ParamType::Custom: name = param.CustomName(); break;
    }
    if (name.empty()) return std::nullopt;
    switch (param.GetValueType()) {
        case Analytics::ValueType::Int: return Sdk::Analytics::Parameter(std::move(name), param.IntValue());
        case Analytics::ValueType::Float: return Sdk::Analytics::Parameter(std::move(name), param.FloatValue());
        case Analytics::ValueType::String: return Sdk::Analytics::Parameter(std::move(name), param.StringValue());
    }
    return std::nullopt;
}

}  // namespace Ostrel::HyperCasual
