/*
 * Flies a projectile and deals its damage. Shoot activates the object and starts CoFlight, which
 * moves the transform and, after the flight, plays the effect, marks the bullet idle and
 * deactivates it. OnCollisionEnter shares two members with the shot: the force, taken from its
 * direction, and the cancellation source, through which a hit stops the movement.
 */
#include "Game/Combat/Bullet.h"

#include "Engine/Core/World.h"
#include "Engine/Core/CloneMap.h"
#include "Engine/Core/GameObject.h"
#include "Game/Combat/DamageData.h"
#include "Game/Combat/EffectFactory.h"
#include "Game/Util/ServiceLocator.h"
#include "Game/Util/EaseUtil.h"
#include "Game/Util/GameUtil.h"

namespace Game::Object {

using Util::EaseType;
using Util::EaseUtil;
using Util::EaseWave;
using Util::GameUtil;

void Bullet::OnStart() {
    if (!_effectFactory) _effectFactory = GetWorld().Services().Resolve<EffectFactory>();
}

Engine::RoutineHandle Bullet::Shoot(const BulletShootParameter& param) {
    GetGameObject().SetActive(true);
    _isIdle = false;
    // Each shot needs a new source: one cancelled by an earlier hit would keep the next flight
    // from moving at all.
    _shootCancel = Engine::CancellationSource();
    _force = param.direction;
    return StartRoutine(CoFlight(param, _shootCancel.Token()));
}

Engine::Routine Bullet::CoFlight(BulletShootParameter param, Engine::CancellationToken token) {
    Engine::Transform& transform = GetTransform();
    const glm::vec3 start = transform.Position();
    const glm::vec3 end = start + param.direction * param.maxRange;
    // A unit direction, a range of 50 and a speed of 100 give 50 / 100 = 0.5; _speed must be above
    // zero.
    const float duration = glm::length(end - start) / _speed;
    // The flight is a named routine: a lambda written inside a co_await expression must not
    // capture anything with a destructor (see Engine/Routines/Routine.h), and this one keeps the token.
    Engine::Routine flight = GameUtil::IterateForFixedDuration(
        [&transform, start, end, token](float t) {
            // After a hit the bullet stays where it was, and the effect below is played at that
            // position.
            if (token.IsCancellationRequested()) return;
            const float bump = EaseUtil::LerpWave(0.0f, ArcHeight, t, EaseWave::QuadOutInWave, 1.0f, 0.0f);
            transform.SetPosition(EaseUtil::Lerp(start, end, t, EaseType::Linear) + Engine::Transform::Up * bump);
        },
        duration, token);
    co_await flight;
    // Looked up again in case no factory has been resolved by the time the flight ends.
    if (!_effectFactory) _effectFactory = GetWorld().Services().Resolve<EffectFactory>();
    if (_effectFactory && _effectPrefab) _effectFactory->PlayParticle(*_effectPrefab, transform.Position(), 0.0f);
    _isIdle = true;
    GetGameObject().SetActive(false);
}

void Bullet::OnCollisionEnter(const Engine::Collision& collision) {
    if (!collision.gameObject) return;
    auto* target = collision.gameObject->GetComponent<ICanTakeDamage>();
    if (!target) return;
    target->TakeDamage(DamageData{_power, _force});
    _shootCancel.Cancel();
}

std::unique_ptr<Engine::Component> Bullet::Clone() const { return std::make_unique<Bullet>(*this); }

void Bullet::OnCloned(const Engine::CloneMap&) {
    // A copy starts a flight of its own; it shares nothing with the template's.
    _shootCancel = Engine::CancellationSource();
}

}  // namespace Game::Object
