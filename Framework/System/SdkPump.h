#pragma once

#include "Engine/Core/WorldSystem.h"

namespace Engine {
class World;
}

namespace Sdk {
class Runtime;
}

namespace Ostrel::HyperCasual {

// Hands the SDKs their main-thread turn once per frame, with the world's unscaled time: their
// completions and callbacks (an initialisation that ended, an ad that loaded, the attribution
// report) run here, after the frame's updates and routines, never inside the call that asked.
class SdkPump : public Engine::WorldSystem {
public:
    // For the world's SDKs (Sdk::Runtime::Of).
    explicit SdkPump(Engine::World& world);
    // For these SDKs, which must outlive the world.
    SdkPump(Engine::World& world, Sdk::Runtime& runtime);
    static SdkPump& Of(Engine::World& world);

    void Update(float deltaTime, float unscaledDeltaTime) override;

    // A run the player watches on their own machine: from now on the device is online exactly
    // while the configuration allows it and the machine has a network (Reachability), asked at
    // most once per MachineNetworkInterval of unscaled time. Headless runs never call it, so they
    // never read the machine's routes: their device is online unless the configuration or a test
    // says otherwise.
    void FollowMachineNetwork();
    static constexpr double MachineNetworkInterval = 1.0;  // seconds

private:
    void CheckMachineNetwork(double now);

    Engine::World& _world;
    Sdk::Runtime& _runtime;
    bool _followMachine = false;
    bool _configuredReachable = true;
    double _nextMachineCheck = 0.0;
};

}  // namespace Ostrel::HyperCasual
