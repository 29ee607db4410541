#include "App/LevelReport.h"

#include "Engine/Core/World.h"
#include "Engine/Scene/SceneManager.h"
#include "Game/Events/IGameEventStream.h"

namespace App {

LevelReport::LevelReport(Engine::World& world, Listener listener) : _world(world), _listener(std::move(listener)) {
    _sceneLoaded = Engine::SceneManager::Of(world).SceneLoaded().Subscribe([this](int) { OnSceneLoaded(); });
}

void LevelReport::OnSceneLoaded() {
    _levelStart = _world.GetClock().TimeSinceStart();
    _levelResult.Dispose();
    // The scene's creation callbacks have run, so its hub is registered.
    if (auto* events = _world.Services().Resolve<Game::IGameEventStream>()) {
        _levelResult = events->LevelResultEventStream().Subscribe(
            [this](const Game::LevelResultFact& fact) { OnLevelResult(fact); });
    }
}

void LevelReport::OnLevelResult(const Game::LevelResultFact& fact) {
    LevelResult result;
    result.levelIndex = fact.levelIndex;
    result.kills = fact.kills;
    result.through = fact.through;
    result.stars = fact.stars;
    result.seconds = _world.GetClock().TimeSinceStart() - _levelStart;
    _results.push_back(result);
    // A level ends once; later kills of the same scene are not a new level.
    _levelResult.Dispose();
    if (_listener) _listener(result);
}

}  // namespace App
