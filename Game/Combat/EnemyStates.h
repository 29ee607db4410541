#pragma once

#include "Engine/Animation/Animator.h"
#include "Engine/Reactive/Subscription.h"
#include "Engine/Routines/Routine.h"
#include "Game/Combat/DamageData.h"
#include "Game/Combat/Enemy.h"
#include "Game/Util/State.h"

namespace Game::Object {

class EnemyStateBase : public Util::Pattern::State<Enemy> {
public:
    using State::State;
};

// Plays the entrance; walks once the animator has left its "Spawn" state.
class SpawnEnemyState : public EnemyStateBase {
public:
    static constexpr int SpawnTriggerId = Engine::Animator::StringToHash("Spawn");
    using EnemyStateBase::EnemyStateBase;
    void OnEnterState() override;
    void OnExitState() override { _subscription.Dispose(); }

private:
    void OnUpdate();
    Engine::Subscription _subscription;
};

// Walks along the target's forward axis towards it at the enemy's speed.
class MoveEnemyState : public EnemyStateBase {
public:
    static constexpr int MoveFloatId = Engine::Animator::StringToHash("Move");
    explicit MoveEnemyState(Enemy& enemy) : EnemyStateBase(enemy), _speed(enemy.Speed()) {}
    void OnEnterState() override;
    void OnExitState() override { _subscription.Dispose(); }

private:
    void OnUpdate();
    float _speed;
    Engine::Subscription _subscription;
};

// Staggers in place until the animator has left its "Hit" state.
class HitEnemyState : public EnemyStateBase {
public:
    static constexpr int HitTriggerId = Engine::Animator::StringToHash("Hit");
    using EnemyStateBase::EnemyStateBase;
    void OnEnterState() override;
    void OnExitState() override { _subscription.Dispose(); }

private:
    void OnUpdate();
    Engine::Subscription _subscription;
};

// Reports the kill, is knocked away by the lethal blow and leaves the stage 3 s later.
class DeadEnemyState : public EnemyStateBase {
public:
    static constexpr float ImpulseScale = 1000.0f;
    static constexpr float RemoveDelay = 3.0f;
    DeadEnemyState(Enemy& enemy, const DamageData& damage) : EnemyStateBase(enemy), _damage(damage) {}
    void OnEnterState() override;

private:
    // Runs on the enemy; it takes the enemy, not the state, so it never outlives what it uses.
    static Engine::Routine CoDie(Enemy& enemy, DamageData damage);
    DamageData _damage;
};

}  // namespace Game::Object
