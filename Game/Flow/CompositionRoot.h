#pragma once

#include <memory>

#include "Engine/Core/Component.h"
#include "Game/Events/GameEventStream.h"
#include "Game/Flow/GameSoundPlayer.h"

namespace Ostrel::HyperCasual {
class CpiTestKit;
class ScalabilityAdWrapper;
class SystemService;
}  // namespace Ostrel::HyperCasual

namespace Game {

class AdHelper;
class BulletFactory;
class IAudioManager;
class EffectFactory;
class EnemyFactory;
class GameCameraManager;
class GameManager;
class GameUI;

// Fills the service registry with the scene's services when the scene is created, before any
// component of the scene reaches its start callback. The scene builder sets the references.
// It also makes the scene's event hub and hangs the game's sounds on it. Before its first frame
// it starts the framework: the system service, with the scene's CPI test kit; then it hands the
// system service and the level-paced ad wrapper to the ad helper, and puts up the scene's
// no-connection window.
class CompositionRoot : public Engine::Component {
public:
    // Seconds without a network before the no-connection window comes up mid-game: a drop of a
    // moment does not interrupt play.
    static constexpr int NoConnectionToleranceSeconds = 3;

    // Scene references.
    GameUI* _gameUI = nullptr;
    GameManager* _gameManager = nullptr;
    GameCameraManager* _gameCameraManager = nullptr;
    IAudioManager* _audioManager = nullptr;
    EffectFactory* _effectFactory = nullptr;
    BulletFactory* _bulletFactory = nullptr;
    EnemyFactory* _enemyFactory = nullptr;
    Ostrel::HyperCasual::CpiTestKit* _cpiTestKit = nullptr;
    Ostrel::HyperCasual::SystemService* _systemService = nullptr;
    Ostrel::HyperCasual::ScalabilityAdWrapper* _scalabilityAdWrapper = nullptr;
    AdHelper* _adHelper = nullptr;

    IGameEventStream* EventStream() const { return _eventStream.get(); }

protected:
    void OnCreate() override;
    void OnStart() override;
    // Moves the saved progress a level on (or back, never below the first) and loads it.
    void MoveLevel(int step);
    void OnDestroy() override;

private:
    std::unique_ptr<GameEventStream> _eventStream;
    std::unique_ptr<GameSoundPlayer> _sounds;  // plays the hub's events; goes before the hub
};

}  // namespace Game
