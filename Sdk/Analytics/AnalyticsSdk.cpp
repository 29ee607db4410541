/*
 * Checks and records analytics calls in a JSON Lines file, and finishes the dependency check later
 * on the main thread. LogEvent and SetUserProperty share one path: build the record's arguments,
 * check names and lengths, mark a refused call as dropped, write the record, then throw if the
 * fault is on. The config and faults are held by reference and read at the time of use, so a
 * change applies from the next read.
 */
#include "Sdk/Analytics/AnalyticsSdk.h"

#include <cctype>
#include <stdexcept>

#include <fmt/format.h>

#include "Engine/Log/Log.h"
#include "Sdk/Core/MainThread.h"

namespace Sdk::Analytics {

namespace {

// These limits are inclusive and count bytes: a name of 40 passes, one of 41 is refused.
constexpr std::size_t MaxNameLength = 40;
constexpr std::size_t MaxUserPropertyNameLength = 24;
constexpr std::size_t MaxUserPropertyValueLength = 36;

// Why the real SDK would refuse the name of an event, a parameter or a user property, or empty.
std::string NameFault(std::string_view name, std::size_t maxLength) {
    // Must come before the first-letter check, since front() on an empty view is undefined.
    if (name.empty()) return "the name is empty";
    if (name.size() > maxLength) return fmt::format("the name is longer than {} characters", maxLength);
    // The cast matters because isalpha is undefined for negative char values. "level_1" passes
    // here, "1_level" does not.
    if (!std::isalpha(static_cast<unsigned char>(name.front()))) return "the name does not start with a letter";
    for (const char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') {
            return "the name holds characters other than letters, digits and underscores";
        }
    }
    return {};
}

Engine::Json ValueJson(const Parameter::Value& value) {
    return std::visit([](const auto& held) { return Engine::Json(held); }, value);
}

}  // namespace

AnalyticsSdk::AnalyticsSdk(MainThread& mainThread, const AnalyticsConfig& config, const FaultConfig& faults,
                           const std::filesystem::path& dataFolder)
    : _main(mainThread), _config(config), _faults(faults), _record("analytics.jsonl", mainThread, dataFolder) {}

void AnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    _record.Write("CheckAndFixDependenciesAsync");
    // The task captures this, so the SDK must still exist when it runs. The status is read inside
    // the task, so a config changed during the delay decides the outcome.
    _main.Post(_config.dependencyCheckDelay, [this, done = std::move(done)] {
        const DependencyStatus status = _config.dependencyStatus;
        _record.Write("event.DependencyCheckCompleted", {{"status", Name(status)}});
        if (done) done(status);
    });
}

void AnalyticsSdk::LogEvent(std::string_view name) { LogEvent(name, {}); }

void AnalyticsSdk::LogEvent(std::string_view name, std::span<const Parameter> parameters) {
    Engine::Json arguments{{"name", name}};
    if (!parameters.empty()) {
        Engine::Json values = Engine::Json::object();
        // Parameters that share a name collapse into one entry holding the last value: "index"
        // given as 1 and then 2 is recorded as 2.
        for (const Parameter& parameter : parameters) values[parameter.Name()] = ValueJson(parameter.GetValue());
        arguments["parameters"] = std::move(values);
    }
    // Only the first fault is kept, the event's own name before its parameters in order. One bad
    // parameter drops the whole event.
    std::string fault = NameFault(name, MaxNameLength);
    for (const Parameter& parameter : parameters) {
        if (!fault.empty()) break;
        if (std::string parameterFault = NameFault(parameter.Name(), MaxNameLength); !parameterFault.empty()) {
            fault = "parameter \"" + parameter.Name() + "\": " + parameterFault;
        }
    }
    if (!fault.empty()) {
        arguments["dropped"] = fault;
        Engine::Log::Warning(fmt::format("Analytics SDK: event \"{}\" dropped: {}", name, fault));
    }
    // Noted before the write, because ThrowIfFaulty leaves the function and nothing could be
    // recorded after it.
    if (_faults.analyticsThrows) arguments["threw"] = true;
    _record.Write("LogEvent", arguments);
    ThrowIfFaulty("LogEvent");
}

void AnalyticsSdk::SetUserProperty(std::string_view name, std::string_view value) {
    Engine::Json arguments{{"name", name}, {"value", value}};
    std::string fault = NameFault(name, MaxUserPropertyNameLength);
    // The value is checked only when the name passed; an empty value is accepted.
    if (fault.empty() && value.size() > MaxUserPropertyValueLength) {
        fault = fmt::format("the value is longer than {} characters", MaxUserPropertyValueLength);
    }
    if (!fault.empty()) {
        arguments["dropped"] = fault;
        Engine::Log::Warning(fmt::format("Analytics SDK: user property \"{}\" dropped: {}", name, fault));
    }
    if (_faults.analyticsThrows) arguments["threw"] = true;
    _record.Write("SetUserProperty", arguments);
    ThrowIfFaulty("SetUserProperty");
}

void AnalyticsSdk::ThrowIfFaulty(std::string_view call) const {
    if (_faults.analyticsThrows) {
        throw std::runtime_error(fmt::format("Analytics SDK: {} failed (injected fault)", call));
    }
}

}  // namespace Sdk::Analytics
