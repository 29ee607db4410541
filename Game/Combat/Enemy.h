#pragma once

#include <cstdint>
#include <string>

#include "Engine/Reactive/ObservableValue.h"
#include "Game/Combat/DamageData.h"
#include "Game/Data/EnemyData.h"
#include "Game/Combat/FactoryObject.h"
#include "Game/Util/StateMachine.h"

namespace Engine {
class Animator;
class RigidBody;
class Text;
}  // namespace Engine

namespace Game {
class IGameEventStream;
}

namespace Game::Object {

// An enemy: it appears in front of its lane's cannon, plays its entrance, walks at the cannon,
// staggers when hit, and on a lethal hit is knocked away, reported as a kill and removed.
class Enemy : public Util::Pattern::FactoryObject,
              public ICanTakeDamage,
              public Util::Pattern::IStateMachine<Enemy> {
public:
    // Template references and data.
    Engine::Animator* _animator = nullptr;
    Engine::Text* _healthLabel = nullptr;
    Engine::RigidBody* _body = nullptr;
    std::string _templateName;  // for the trace

    Enemy() = default;
    Enemy(const Enemy& other);

    Engine::Animator& Animator() const { return *_animator; }
    Engine::RigidBody& Body() const { return *_body; }
    const EnemyData& Data() const { return _data; }
    Engine::Transform* Target() const { return _data.target; }
    float Speed() const { return _data.speed; }
    std::int64_t Health() const { return _health.Value(); }
    Util::Pattern::IState<Enemy>* CurrentState() const { return _states.Current(); }

    bool IsIdle() const override { return _isIdle; }
    void SetIsIdle(bool idle) override { _isIdle = idle; }

    void Init(const EnemyData& data);
    void TakeDamage(DamageData damage) override;
    void Die(const DamageData& damage);
    void RemoveFromStage();
    void SetState(Util::Pattern::IState<Enemy>* newState) override { _states.SetState(newState); }
    void OnHealthUpdated(std::int64_t value);

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<Enemy>(*this); }
    void OnCloned(const Engine::CloneMap& map) override;

    // The scene's event hub, taken from the registry the first time it is needed (an enemy may
    // be hit before its start callback) and kept.
    IGameEventStream* EventStream();

protected:
    void OnCreate() override;

private:
    IGameEventStream* _gameEventStream = nullptr;
    bool _isIdle = false;
    Engine::ObservableValue<std::int64_t> _health{0};
    EnemyData _data;
    Util::Pattern::StateMachine<Enemy> _states;
};

}  // namespace Game::Object
