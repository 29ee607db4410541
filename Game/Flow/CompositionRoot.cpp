#include "Game/Flow/CompositionRoot.h"

#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Framework/Sound/IAudioManager.h"
#include "Framework/System/CpiTestKit.h"
#include "Framework/System/SystemService.h"
#include "Game/Combat/BulletFactory.h"
#include "Game/Combat/EffectFactory.h"
#include "Game/Combat/EnemyFactory.h"
#include "Game/Combat/GameCameraManager.h"
#include "Game/Flow/AdKeysBrackwall.h"
#include "Game/Flow/GameManager.h"
#include "Game/Flow/ServiceLocator.h"
#include "Game/UI/GameUI.h"

namespace Game {

using Util::Pattern::ServiceLocator;

void CompositionRoot::OnCreate() {
    // The product's ad keys enter themselves in the framework's registry.
    AdKeysBrackwall::EnsureRegistered();
    if (!_gameManager) {
        Engine::Log::Error("CompositionRoot: the game manager is not set; nothing is registered");
        return;
    }
    _eventStream = std::make_unique<GameEventStream>(_gameManager->FixedUpdateStream());
    GetWorld().Services().Register<IGameEventStream>(_eventStream.get());
    GetWorld().Services().Register<GameUI>(_gameUI);
    GetWorld().Services().Register<GameManager>(_gameManager);
    GetWorld().Services().Register<GameCameraManager>(_gameCameraManager);
    GetWorld().Services().Register<IAudioManager>(_audioManager);
    GetWorld().Services().Register<EffectFactory>(_effectFactory);
    GetWorld().Services().Register<BulletFactory>(_bulletFactory);
    GetWorld().Services().Register<EnemyFactory>(_enemyFactory);
    GetWorld().Services().Register<Ostrel::HyperCasual::SystemService>(_systemService);
    if (_audioManager) _sounds = std::make_unique<GameSoundPlayer>(*_eventStream, *_audioManager, GetWorld().EffectsRandom());
}

void CompositionRoot::OnStart() {
    // This game runs no A/B test.
    if (_systemService && _cpiTestKit) _systemService->ManualStart(*_cpiTestKit, {}, {});
}

void CompositionRoot::OnDestroy() {
    // The registry must not hand out what this scene is about to free.
    GetWorld().Services().Unregister<IGameEventStream>(_eventStream.get());
    GetWorld().Services().Unregister<GameUI>(_gameUI);
    GetWorld().Services().Unregister<GameManager>(_gameManager);
    GetWorld().Services().Unregister<GameCameraManager>(_gameCameraManager);
    GetWorld().Services().Unregister<IAudioManager>(_audioManager);
    GetWorld().Services().Unregister<EffectFactory>(_effectFactory);
    GetWorld().Services().Unregister<BulletFactory>(_bulletFactory);
    GetWorld().Services().Unregister<EnemyFactory>(_enemyFactory);
    GetWorld().Services().Unregister<Ostrel::HyperCasual::SystemService>(_systemService);
    _sounds.reset();
}

}  // namespace Game
