/*
 * Checks configs, keeps the one process-wide runtime and drives its SDKs from a shared clock and a
 * shared config. A bad config makes the constructor fall back to the defaults, while Configure
 * keeps what it had.
 */
#include "Sdk/Core/SdkRuntime.h"

#include "Engine/Log/Log.h"

namespace Sdk {

namespace {

std::unique_ptr<Runtime>& ProcessRuntime() {
    static std::unique_ptr<Runtime> runtime;
    return runtime;
}

SdkConfig SaneOrDefault(const SdkConfig& config) {
    if (const std::optional<std::string> fault = ValidateSdkConfig(config)) {
        Engine::Log::Error("SDK config refused (" + *fault + "); the defaults are used");
        return SdkConfig{};
    }
    return config;
}

}  // namespace

Runtime::Runtime(const SdkConfig& config)
    : _config(SaneOrDefault(config)),
      _mediation(_main, _config),
      _attribution(_main, _config),
      _analytics(_main, _config),
      _review(_main, _config),
      _vibration(_main) {}

Runtime& Runtime::Process() {
    std::unique_ptr<Runtime>& runtime = ProcessRuntime();
    if (!runtime) runtime = std::make_unique<Runtime>();
    return *runtime;
}

void Runtime::ResetProcessForTests() { ProcessRuntime().reset(); }

bool Runtime::Configure(const SdkConfig& config) {
    if (const std::optional<std::string> fault = ValidateSdkConfig(config)) {
        Engine::Log::Error("SDK config refused: " + *fault);
        return false;
    }
    // Assigned into the same object: ReviewSdk holds a reference to it, so a new networkReachable
    // counts from the next request it answers.
    _config = config;
    _mediation.Reseed();
    return true;
}

void Runtime::Pump(double now) {
    // Goes first, so that a review sheet's time on screen is measured at this frame's time.
    _main.Pump(now);
    _mediation.Advance();
    _review.Advance();
}

}  // namespace Sdk
