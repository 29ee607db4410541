#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "Sdk/Analytics/AnalyticsConfig.h"
#include "Sdk/Analytics/DependencyStatus.h"
#include "Sdk/Core/CallRecord.h"
#include "Sdk/Core/FaultConfig.h"

namespace Sdk {
class MainThread;
}  // namespace Sdk

namespace Sdk::Analytics {

// The SDK's standard event and parameter names.
inline constexpr std::string_view EventAppOpen = "app_open";
inline constexpr std::string_view EventLevelStart = "level_start";
inline constexpr std::string_view EventLevelEnd = "level_end";
inline constexpr std::string_view ParameterLevelName = "level_name";
inline constexpr std::string_view ParameterIndex = "index";

// A named event parameter holding a 64-bit integer, a 64-bit float or a string.
class Parameter {
public:
    using Value = std::variant<std::int64_t, double, std::string>;

    template <std::integral Integer>
        requires(!std::same_as<Integer, bool>)
    Parameter(std::string name, Integer value)
        : _name(std::move(name)), _value(static_cast<std::int64_t>(value)) {}
    template <std::floating_point Float>
    Parameter(std::string name, Float value) : _name(std::move(name)), _value(static_cast<double>(value)) {}
    Parameter(std::string name, std::string value) : _name(std::move(name)), _value(std::move(value)) {}
    Parameter(std::string name, const char* value) : _name(std::move(name)), _value(std::string(value)) {}

    const std::string& Name() const { return _name; }
    const Value& GetValue() const { return _value; }

private:
    std::string _name;
    Value _value;
};

// The stand-in of the analytics SDK. Before use the game runs the dependency check, which
// completes on the main thread after the configured delay with the configured status. Events
// and user properties go to sdk/analytics.jsonl. A name the real SDK would refuse (events and
// parameters: 1 to 40 letters, digits and underscores, starting with a letter; user properties:
// up to 24 characters, values up to 36) is logged as a warning and recorded as dropped. While
// the "analytics throws" fault is on, LogEvent and SetUserProperty throw std::runtime_error
// after recording the attempt.
class AnalyticsSdk {
public:
    // Both must outlive the SDK.
    // Its record goes under <dataFolder>/sdk/.
    AnalyticsSdk(MainThread& mainThread, const AnalyticsConfig& config, const FaultConfig& faults,
                 const std::filesystem::path& dataFolder);
    AnalyticsSdk(const AnalyticsSdk&) = delete;
    AnalyticsSdk& operator=(const AnalyticsSdk&) = delete;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    void LogEvent(std::string_view name);
    void LogEvent(std::string_view name, std::span<const Parameter> parameters);
    void SetUserProperty(std::string_view name, std::string_view value);

    // What it was asked, as written to its JSON Lines file.
    const CallRecord& Calls() const { return _record; }

private:
    void ThrowIfFaulty(std::string_view call) const;

    MainThread& _main;
    const AnalyticsConfig& _config;
    const FaultConfig& _faults;
    CallRecord _record;
};

}  // namespace Sdk::Analytics
