/*
 * Takes an enemy from spawn to death by switching state objects. Init stores the data, sets the
 * health, places the enemy and enters the spawn state; TakeDamage lowers the health and enters the
 * hit state or, through Die, the dead state. The label follows the health through the subscription
 * made in OnCreate.
 */
#include "Game/Combat/Enemy.h"

#include <fmt/format.h>

#include "Engine/Core/World.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/CloneMap.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/UI/Text.h"
#include "Game/Util/ServiceLocator.h"
#include "Game/Combat/EnemyStates.h"
#include "Game/Events/IGameEventStream.h"
#include "Game/Util/GameUtil.h"
#include "Game/Util/LayerEnum.h"

namespace Game::Object {

// Copies the references and the name only; health, data, idle flag and state machine start from
// their defaults, so a clone does not inherit a run in progress.
Enemy::Enemy(const Enemy& other)
    : FactoryObject(other),
      ICanTakeDamage(other),
      Util::Pattern::IStateMachine<Enemy>(other),
      _animator(other._animator),
      _healthLabel(other._healthLabel),
      _body(other._body),
      _templateName(other._templateName) {}

void Enemy::OnCloned(const Engine::CloneMap& map) {
    // Until remapped, these pointers are the template's own.
    _animator = map.Remap(_animator);
    _healthLabel = map.Remap(_healthLabel);
    _body = map.Remap(_body);
}

void Enemy::OnCreate() {
    DisposeOnDestroy(_health.Subscribe([this](std::int64_t value) { OnHealthUpdated(value); }));
}

IGameEventStream* Enemy::EventStream() {
    if (!_gameEventStream) _gameEventStream = GetWorld().Services().Resolve<IGameEventStream>();
    return _gameEventStream;
}

void Enemy::Init(const EnemyData& data) {
    _isIdle = false;
    Util::GameUtil::SetLayerReccursively(GetTransform(), static_cast<int>(Util::LayerEnum::ActiveEnemy));
    _data = data;
    _health.SetValue(data.health);
    Engine::Transform& target = *data.target;
    // With the target at the origin facing +z and an initialDistance of 30, the enemy starts at
    // (0, 0, 30). data.target must not be null.
    GetTransform().SetPosition(target.Position() + target.ForwardAxis() * data.initialDistance);
    GetTransform().SetRotation(target.Rotation());
    SetState(new SpawnEnemyState(*this));
}

void Enemy::TakeDamage(DamageData damage) {
    // With 10 health, a blow of 9 leaves 1 and staggers; a blow of 10 or more kills. The event
    // carries the full damage, even beyond the health left.
    if (damage.damageValue < _health.Value()) {
        _health.SetValue(_health.Value() - damage.damageValue);
        if (IGameEventStream* events = EventStream()) events->SendHitEvent(HitFact{damage.damageValue, _health.Value()});
        SetState(new HitEnemyState(*this));
    } else {
        _health.SetValue(0);
        if (IGameEventStream* events = EventStream()) events->SendHitEvent(HitFact{damage.damageValue, 0});
        Die(damage);
    }
}

void Enemy::Die(const DamageData& damage) { SetState(new DeadEnemyState(*this, damage)); }

void Enemy::RemoveFromStage() { GetGameObject().SetActive(false); }

void Enemy::OnHealthUpdated(std::int64_t value) {
    // Zero health blanks the label instead of showing 0.
    if (_healthLabel) _healthLabel->SetText(value < 1 ? std::string() : fmt::format("{}", value));
}

}  // namespace Game::Object
