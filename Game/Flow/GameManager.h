#pragma once

#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/Input/InputAction.h"
#include "Engine/Reactive/Subject.h"
#include "Game/Flow/PlayerInputAction.h"
#include "Game/UI/ILevelInPlay.h"
#include "Game/Util/StateMachine.h"

namespace Game {

class Economy;
class EffectFactory;
class EffectParticle;
class GameModel;
class SortableObject;
class SortableQueue;

namespace Object {
class Enemy;
}

// Runs one level: owns the model and the touch binding, and a state machine whose states read
// the swipes, drive the conveyor and play the level-complete sequence. It also answers two game
// events: an enemy that got through (a damage effect and a camera shake) and the level's end.
// Without a conveyor it only holds the model: no state runs and touches go nowhere.
class GameManager : public Engine::Component,
                    public Util::Pattern::IStateMachine<GameManager>,
                    public ILevelInPlay {
public:
    // Scene references.
    SortableQueue* _queue = nullptr;
    EffectParticle* _damagePrefab = nullptr;
    // With an economy (a product option) a level opens with the shop and ends with the tower and
    // the result screen; without one it starts at once and ends with the after-game panel.
    Economy* _economy = nullptr;

    GameManager();
    ~GameManager() override;

    SortableQueue& SortQueue() const { return *_queue; }
    // The model exists from the manager's first frame on.
    GameModel& Model() const { return *_model; }
    GameModel* ModelOrNull() const override { return _model.get(); }
    void SetModel(std::unique_ptr<GameModel> model);
    Engine::InputAction& TouchAction() { return _control.Player().Touch(); }
    Engine::Subject<float>& FixedUpdateStream() { return _fixedUpdateStream; }
    Util::Pattern::IState<GameManager>* CurrentState() const { return _states.Current(); }
    bool HasBegun() const override { return CurrentState() != nullptr; }
    const SortableObject* FrontObject() const override;

    void SetState(Util::Pattern::IState<GameManager>* newState) override { _states.SetState(newState); }
    // With the economy, a level that has ended takes no more swipes: a swing still under way
    // when it ended does not hand the input back. Without it play goes on to the reload.
    bool LevelOver() const;
    void OnDamageReceived(Object::Enemy* enemy);
    void OnLevelCompleted();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnFixedUpdate() override;

private:
    EffectFactory* _effectFactory = nullptr;
    std::unique_ptr<GameModel> _model;
    Input::PlayerInputAction _control;
    Util::Pattern::StateMachine<GameManager> _states;
    Engine::Subject<float> _fixedUpdateStream;
};

}  // namespace Game
