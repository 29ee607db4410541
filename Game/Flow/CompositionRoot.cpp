/*
 * Wires a scene together through the world's service registry and takes it apart again. Creation
 * builds the event hub from the game manager's physics-step stream, then registers the hub and the
 * scene references under the types by which other code resolves them. Start hooks up the debug
 * level buttons and starts the framework services. Destruction removes the same registrations
 * before the hub goes with the component.
 */
#include "Game/Flow/CompositionRoot.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Engine/Scene/SceneManager.h"
#include "Framework/Ads/AdHelper.h"
#include "Framework/Ads/ScalabilityAdWrapper.h"
#include "Framework/Sound/IAudioManager.h"
#include "Framework/System/CpiTestKit.h"
#include "Framework/System/SystemService.h"
#include "Game/Combat/BulletFactory.h"
#include "Game/Combat/EffectFactory.h"
#include "Game/Combat/EnemyFactory.h"
#include "Game/Combat/GameCameraManager.h"
#include "Game/Data/GameModel.h"
#include "Game/Flow/AdKeysBrackwall.h"
#include "Game/Flow/GameManager.h"
#include "Game/Flow/GameScene.h"
#include "Game/Util/ServiceLocator.h"
#include "Game/UI/GameUI.h"

namespace Game {

using Util::Pattern::ServiceLocator;

void CompositionRoot::OnCreate() {
    // The product's ad keys enter themselves in the framework's registry.
    AdKeysBrackwall::EnsureRegistered();
    // The game manager is the one reference that must be set, because the hub is built from its
    // stream. Without it the hub stays empty and EventStream() returns null.
    if (!_gameManager) {
        Engine::Log::Error("CompositionRoot: the game manager is not set; nothing is registered");
        return;
    }
    _eventStream = std::make_unique<GameEventStream>(_gameManager->FixedUpdateStream());
    GetWorld().Services().Register<IGameEventStream>(_eventStream.get());
    GetWorld().Services().Register<GameUI>(_gameUI);
    GetWorld().Services().Register<GameManager>(_gameManager);
    // The same game manager object is entered a second time, under the narrower interface.
    GetWorld().Services().Register<ILevelInPlay>(_gameManager);
    GetWorld().Services().Register<GameCameraManager>(_gameCameraManager);
    GetWorld().Services().Register<IAudioManager>(_audioManager);
    GetWorld().Services().Register<EffectFactory>(_effectFactory);
    GetWorld().Services().Register<BulletFactory>(_bulletFactory);
    GetWorld().Services().Register<EnemyFactory>(_enemyFactory);
    GetWorld().Services().Register<Ostrel::HyperCasual::SystemService>(_systemService);
    GetWorld().Services().Register<Ostrel::HyperCasual::ScalabilityAdWrapper>(_scalabilityAdWrapper);
    GetWorld().Services().Register<IAdHelper>(_adHelper);
    // The player takes the hub by reference, so the hub has to exist first. Without an audio
    // manager no player is made.
    if (_audioManager) _sounds = std::make_unique<GameSoundPlayer>(*_eventStream, *_audioManager, GetWorld().EffectsRandom());
}

void CompositionRoot::OnStart() {
    // The debug menu's level-move buttons play the level before or after this one.
    if (_systemService) {
        _systemService->OnPrevLevelButton = [this] { MoveLevel(-1); };
        _systemService->OnNextLevelButton = [this] { MoveLevel(+1); };
    }
    // This game runs no A/B test.
    if (_systemService && _cpiTestKit) _systemService->ManualStart(*_cpiTestKit, {}, {});
    // The player is told when the game starts offline or has lost its connection for a while.
    if (_systemService) _systemService->InitNoConnectionWindow(NoConnectionToleranceSeconds);
    // Comes after ManualStart, so the ad helper receives a system service that has already been
    // started.
    if (_adHelper) _adHelper->Init(_systemService, _scalabilityAdWrapper);
}

void CompositionRoot::MoveLevel(int step) {
    if (!_gameManager) return;
    GameModel& model = _gameManager->Model();
    // Widened to 64 bits so that a step past the largest index cannot overflow before the clamp.
    // At level 0 a step of -1 gives -1, which is held at 0, so the first level is loaded again.
    const std::int64_t level = static_cast<std::int64_t>(model.LevelIndex()) + step;
    model.SetLevelIndex(static_cast<std::int32_t>(std::clamp<std::int64_t>(level, 0, std::numeric_limits<std::int32_t>::max())));
    model.UpdateGameData();
    // The same scene is loaded whatever the level, so the new index must be in the model
    // beforehand.
    Engine::SceneManager::Of(GetWorld()).LoadSceneAsync(GameScene::BuildIndex);
}

void CompositionRoot::OnDestroy() {
    // The registry must not hand out what this scene is about to free.
    GetWorld().Services().Unregister<IGameEventStream>(_eventStream.get());
    // Each call names the type and pointer used in OnCreate; a service added there needs its
    // counterpart here.
    GetWorld().Services().Unregister<GameUI>(_gameUI);
    GetWorld().Services().Unregister<GameManager>(_gameManager);
    GetWorld().Services().Unregister<ILevelInPlay>(_gameManager);
    GetWorld().Services().Unregister<GameCameraManager>(_gameCameraManager);
    GetWorld().Services().Unregister<IAudioManager>(_audioManager);
    GetWorld().Services().Unregister<EffectFactory>(_effectFactory);
    GetWorld().Services().Unregister<BulletFactory>(_bulletFactory);
    GetWorld().Services().Unregister<EnemyFactory>(_enemyFactory);
    GetWorld().Services().Unregister<Ostrel::HyperCasual::SystemService>(_systemService);
    GetWorld().Services().Unregister<Ostrel::HyperCasual::ScalabilityAdWrapper>(_scalabilityAdWrapper);
    GetWorld().Services().Unregister<IAdHelper>(_adHelper);
    // Released while the hub it was built on still exists.
    _sounds.reset();
}

}  // namespace Game
