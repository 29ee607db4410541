#pragma once

namespace Engine {
class World;
}

namespace Ostrel::HyperCasual {
class ScalabilityAdWrapper;
}

namespace Game {

// The game's only scene, built in code: ground and lanes, two cannons, the conveyor, the
// damage zone, the camera rig, the HUD, the pools, the framework's objects and the composition
// root, wired together.
class GameScene {
public:
    static constexpr int BuildIndex = 0;
    static constexpr float LaneOffset = 2.5f;  // lanes at x = -2.5 and x = +2.5

    // Whether the scene holds the framework (system service, ads, analytics, CPI kit). The game
    // always has it; a measurement can leave it out to see what it costs.
    enum class Framework { Included, Left };
    // Whether levels are played with the upgrade economy (the shop, the score tower, the result
    // screen; a product option), or start at once and always move on as the game's own flow does.
    enum class Economy { Off, On };

    // Registers the scene under its build index, so the level flow can load it again.
    static void Register(Engine::World& world, Framework framework = Framework::Included, Economy economy = Economy::Off);
    static void Build(Engine::World& world, Framework framework = Framework::Included, Economy economy = Economy::Off);
    // The run's level-paced ad wrapper, made from its template by the first scene that asks.
    static Ostrel::HyperCasual::ScalabilityAdWrapper* LaunchAdWrapper(Engine::World& world);
};

}  // namespace Game
