/*
 * Builds the model from the saved progress, then lets states drive the level. Game events come in
 * through subscriptions made at start: damage leads to effects, the level's end to a new state.
 * Whether an economy is set decides both the first state and the last one.
 */
#include "Game/Flow/GameManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Input/InputSystem.h"
#include "Game/Combat/CameraShake.h"
#include "Game/Combat/EffectFactory.h"
#include "Game/Combat/Enemy.h"
#include "Game/Conveyor/SortableQueue.h"
#include "Game/Data/GameData.h"
#include "Game/Data/GameModel.h"
#include "Game/Data/GameParameter.h"
#include "Game/Data/ProgressStore.h"
#include "Game/Flow/EconomyStates.h"
#include "Game/Flow/GameStates.h"
#include "Game/Events/IGameEventStream.h"
#include "Game/Util/ServiceLocator.h"

namespace Game {

using Util::Pattern::ServiceLocator;

GameManager::GameManager() = default;

// Defined here, where GameModel is a complete type: the header only declares it, and the
// unique_ptr member needs the full type to delete it.
GameManager::~GameManager() = default;

void GameManager::SetModel(std::unique_ptr<GameModel> model) { _model = std::move(model); }

void GameManager::OnEnable() { _control.Enable(GetWorld().Input()); }

void GameManager::OnDisable() { _control.Disable(); }

void GameManager::OnStart() {
    Data::ProgressStore& progress = Data::ProgressStore::Of(GetWorld());
    // Must come before the first SetState, since states reach the model through Model(), which
    // dereferences the pointer unchecked. A model given earlier through SetModel is replaced here.
    _model = std::make_unique<GameModel>(progress.Load(), Data::GameParameter::Of(GetWorld()));
    // The saver keeps a reference to the store, so the store has to outlive the model's last save.
    _model->SetSaver([&progress](const Data::GameData& data) { return progress.Save(data); });
    // The economy's shop sells every stat.
    _model->SetSellsAllStats(_economy != nullptr);
    if (auto* events = GetWorld().Services().Resolve<IGameEventStream>()) {
        DisposeOnDestroy(events->DamageEventStream().Subscribe([this](Object::Enemy* enemy) { OnDamageReceived(enemy); }));
        DisposeOnDestroy(events->LevelCompleteEventStream().Subscribe([this](Engine::Unit) { OnLevelCompleted(); }));
    }
    _effectFactory = GetWorld().Services().Resolve<EffectFactory>();
    // A scene without a conveyor (one that shows the interface on its own) has the model and no
    // level to play.
    if (!_queue) return;
    if (_economy) {
        SetState(new ShopGameState(*this, *_economy));
    } else {
        SetState(new InitGameState(*this));
    }
}

void GameManager::OnFixedUpdate() { _fixedUpdateStream.OnNext(GetWorld().GetClock().FixedDeltaTime()); }

const SortableObject* GameManager::FrontObject() const { return _queue ? _queue->ActiveObject() : nullptr; }

void GameManager::OnDamageReceived(Object::Enemy* enemy) {
    if (_effectFactory && _damagePrefab && enemy) {
        _effectFactory->PlayParticle(*_damagePrefab, enemy->GetTransform().Position(), 0.0f);
    }
    // The shake needs neither effect factory, prefab nor enemy, so it plays even when the burst
    // above is skipped.
    StartRoutine(Util::CameraShake::CoShakeCamera(GetWorld(), Util::CameraShake::ShakeParameter(1.0f)));
}

bool GameManager::LevelOver() const {
    // Tests the state's type, so the economy's end must stay a LevelResultGameState. Before the
    // first state the cast of a null pointer gives null, and the answer is false.
    return _economy && dynamic_cast<LevelResultGameState*>(CurrentState()) != nullptr;
}

void GameManager::OnLevelCompleted() {
    if (_economy) {
        SetState(new LevelResultGameState(*this, *_economy));
    } else {
        SetState(new LevelCompleteGameState(*this, true));
    }
}

}  // namespace Game
