/*
 * Pumps the SDK runtime each update; while following the machine, it refreshes the network flag
 * first, so that pump already runs with the new state.
 */
#include "Framework/System/SdkPump.h"

#include "Engine/Core/World.h"
#include "Framework/Device/Reachability.h"
#include "Sdk/Runtime/SdkRuntime.h"

namespace Ostrel::HyperCasual {

SdkPump::SdkPump(Engine::World& world) : SdkPump(world, Sdk::Runtime::Of(world)) {}

SdkPump::SdkPump(Engine::World& world, Sdk::Runtime& runtime) : _world(world), _runtime(runtime) {}

SdkPump& SdkPump::Of(Engine::World& world) { return world.System<SdkPump>(); }

void SdkPump::Update(float, float) {
    const double now = _world.GetClock().UnscaledTimeSinceStart();
    if (_followMachine) CheckMachineNetwork(now);
    _runtime.Pump(now);
}

void SdkPump::FollowMachineNetwork() {
    if (_followMachine) return;
    _followMachine = true;
    // Taken before the first check overwrites the runtime's flag; read later, an offline moment
    // could pass for the configuration and stick.
    _configuredReachable = _runtime.NetworkReachable();
    CheckMachineNetwork(_world.GetClock().UnscaledTimeSinceStart());
}

void SdkPump::CheckMachineNetwork(double now) {
    if (now < _nextMachineCheck) return;
    // Counted from now: a check at 5.0 skips 5.9 and runs again from 6.0, and a long stall brings
    // one check, not several.
    _nextMachineCheck = now + MachineNetworkInterval;
    _runtime.SetNetworkReachable(_configuredReachable && Reachability::DeviceHasNetwork());
}

}  // namespace Ostrel::HyperCasual
