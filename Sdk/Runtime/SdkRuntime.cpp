#include "Sdk/Runtime/SdkRuntime.h"

#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"

namespace Sdk {

namespace {

// One bad value discards the whole config, valid fields included, so construction always ends with
// a usable one.
SdkConfig SaneOrDefault(const SdkConfig& config) {
    if (const std::optional<std::string> fault = ValidateSdkConfig(config)) {
        Engine::Log::Error("SDK config refused (" + *fault + "); the defaults are used");
        return SdkConfig{};
    }
    return config;
}

}  // namespace

// Members initialise in declaration order, so _config and _dataFolder must stay declared before
// the SDKs built from them.
Runtime::Runtime(const SdkConfig& config, std::filesystem::path dataFolder)
    : _config(SaneOrDefault(config)),
      _dataFolder(std::move(dataFolder)),
      _mediation(_main, _config.ads, _config.device, _config.faults, _config.seed, _dataFolder),
      _attribution(_main, _config.attribution, _config.device, _dataFolder),
      _analytics(_main, _config.analytics, _config.faults, _dataFolder),
      _review(_main, _config.device, _dataFolder),
      _vibration(_main, _dataFolder) {}

Runtime::Runtime(Engine::World& world) : Runtime(SdkConfig{}, world.DataFolder()) {}

Runtime& Runtime::Of(Engine::World& world) { return world.System<Runtime>(); }

bool Runtime::Configure(const SdkConfig& config) {
    if (const std::optional<std::string> fault = ValidateSdkConfig(config)) {
        Engine::Log::Error("SDK config refused: " + *fault);
        return false;
    }
    // Assigned in place, so the SDK objects and their state survive; only the generator restarts.
    _config = config;
    _mediation.Reseed(_config.seed);
    return true;
}

const CallRecord* Runtime::FindRecord(std::string_view fileName) const {
    // Exact, case-sensitive match on the file name.
    for (const CallRecord* record : {&_mediation.Calls(), &_attribution.Calls(), &_analytics.Calls(), &_review.Calls(),
                                     &_vibration.Calls()}) {
        if (record->FileName() == fileName) return record;
    }
    return nullptr;
}

void Runtime::Pump(double now) {
    _main.Pump(now);
    _mediation.Advance();
    _review.Advance();
}

}  // namespace Sdk
