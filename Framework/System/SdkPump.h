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

private:
    Engine::World& _world;
    Sdk::Runtime& _runtime;
};

}  // namespace Ostrel::HyperCasual
