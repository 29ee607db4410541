#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Engine/Reactive/Subscription.h"

namespace Engine {
class World;
}

namespace Game {
struct LevelResultFact;
}

namespace App {

struct LevelResult {
    std::int32_t levelIndex = 0;
    std::int32_t kills = 0;
    std::int32_t through = 0;
    std::int32_t stars = 0;
    double seconds = 0.0;  // simulated, from the level's start to its completion
};

// Listens to each loaded game scene and reports every completed level with its counts.
class LevelReport {
public:
    using Listener = std::function<void(const LevelResult&)>;

    LevelReport(Engine::World& world, Listener listener);
    const std::vector<LevelResult>& Results() const { return _results; }

private:
    void OnSceneLoaded();
    void OnLevelResult(const Game::LevelResultFact& fact);

    Engine::World& _world;
    Listener _listener;
    std::vector<LevelResult> _results;
    double _levelStart = 0.0;
    Engine::Subscription _sceneLoaded;
    Engine::Subscription _levelResult;
};

}  // namespace App
