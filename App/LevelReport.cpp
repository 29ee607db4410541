#include "App/LevelReport.h"

#include "Engine/Core/World.h"
#include "Engine/Scene/SceneManager.h"
#include "Game/Conveyor/CannonSortableQueue.h"
#include "Game/Data/GameModel.h"
#include "Game/Flow/GameManager.h"
#include "Game/Flow/IGameEventStream.h"
#include "Game/Flow/ServiceLocator.h"

namespace App {

LevelReport::LevelReport(Engine::World& world, Listener listener) : _world(world), _listener(std::move(listener)) {
    _sceneLoaded = Engine::SceneManager::Of(world).SceneLoaded().Subscribe([this](int) { OnSceneLoaded(); });
}

void LevelReport::OnSceneLoaded() {
    _levelStart = _world.GetClock().TimeSinceStart();
    _levelComplete.Dispose();
    // The scene's creation callbacks have run, so its hub is registered. This subscription comes
    // before the game manager's, so the model still holds the level that was played.
    if (auto* events = _world.Services().Resolve<Game::IGameEventStream>()) {
        _levelComplete = events->LevelCompleteEventStream().Subscribe([this](Engine::Unit) { OnLevelComplete(); });
    }
}

void LevelReport::OnLevelComplete() {
    LevelResult result;
    result.seconds = _world.GetClock().TimeSinceStart() - _levelStart;
    if (auto* manager = _world.Services().Resolve<Game::GameManager>()) {
        result.levelIndex = manager->Model().LevelIndex();
        result.stars = manager->Model().AccumulatedScore();
    }
    if (Engine::GameObject* conveyor = _world.FindObject("Conveyor")) {
        if (auto* queue = conveyor->GetComponent<Game::Object::CannonSortableQueue>()) {
            result.kills = queue->KillCount();
            result.through = queue->DamageCount();
        }
    }
    _results.push_back(result);
    // A level sends its completion once; later kills of the same scene are not a new level.
    _levelComplete.Dispose();
    if (_listener) _listener(result);
}

}  // namespace App
