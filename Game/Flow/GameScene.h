#pragma once

namespace Engine {
class World;
}

namespace Game {

// The game's only scene, built in code: ground and lanes, two cannons, the conveyor, the
// damage zone, the camera rig, the HUD, the pools and the composition root, wired together.
class GameScene {
public:
    static constexpr int BuildIndex = 0;
    static constexpr float LaneOffset = 2.5f;  // lanes at x = -2.5 and x = +2.5

    // Registers the scene under its build index, so the level flow can load it again.
    static void Register(Engine::World& world);
    static void Build(Engine::World& world);
};

}  // namespace Game
