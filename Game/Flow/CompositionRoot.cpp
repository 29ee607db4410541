#include "Game/Flow/CompositionRoot.h"

#include "Engine/Log/Log.h"
#include "Framework/Sound/IAudioManager.h"
#include "Game/Combat/BulletFactory.h"
#include "Game/Combat/EffectFactory.h"
#include "Game/Combat/EnemyFactory.h"
#include "Game/Combat/GameCameraManager.h"
#include "Game/Flow/GameManager.h"
#include "Game/Flow/ServiceLocator.h"
#include "Game/UI/GameUI.h"

namespace Game {

using Util::Pattern::ServiceLocator;

void CompositionRoot::OnCreate() {
    if (!_gameManager) {
        Engine::Log::Error("CompositionRoot: the game manager is not set; nothing is registered");
        return;
    }
    _eventStream = std::make_unique<GameEventStream>(_gameManager->FixedUpdateStream());
    ServiceLocator::Register<IGameEventStream>(_eventStream.get());
    ServiceLocator::Register<GameUI>(_gameUI);
    ServiceLocator::Register<GameManager>(_gameManager);
    ServiceLocator::Register<GameCameraManager>(_gameCameraManager);
    ServiceLocator::Register<IAudioManager>(_audioManager);
    ServiceLocator::Register<EffectFactory>(_effectFactory);
    ServiceLocator::Register<BulletFactory>(_bulletFactory);
    ServiceLocator::Register<EnemyFactory>(_enemyFactory);
}

void CompositionRoot::OnDestroy() {
    // The registry must not hand out what this scene is about to free.
    ServiceLocator::Unregister<IGameEventStream>(_eventStream.get());
    ServiceLocator::Unregister<GameUI>(_gameUI);
    ServiceLocator::Unregister<GameManager>(_gameManager);
    ServiceLocator::Unregister<GameCameraManager>(_gameCameraManager);
    ServiceLocator::Unregister<IAudioManager>(_audioManager);
    ServiceLocator::Unregister<EffectFactory>(_effectFactory);
    ServiceLocator::Unregister<BulletFactory>(_bulletFactory);
    ServiceLocator::Unregister<EnemyFactory>(_enemyFactory);
}

}  // namespace Game
