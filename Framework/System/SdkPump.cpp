#include "Framework/System/SdkPump.h"

#include "Engine/Core/World.h"
#include "Sdk/Core/SdkRuntime.h"

namespace Ostrel::HyperCasual {

SdkPump::SdkPump(Engine::World& world) : SdkPump(world, Sdk::Runtime::Of(world)) {}

SdkPump::SdkPump(Engine::World& world, Sdk::Runtime& runtime) : _world(world), _runtime(runtime) {}

SdkPump& SdkPump::Of(Engine::World& world) { return world.System<SdkPump>(); }

void SdkPump::Update(float, float) { _runtime.Pump(_world.GetClock().UnscaledTimeSinceStart()); }

}  // namespace Ostrel::HyperCasual
