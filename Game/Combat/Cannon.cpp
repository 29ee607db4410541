/*
 * Fires one bullet per call from the pose of the launch transform. The animator, the effects and
 * the event stream are optional, but a shot needs _launchTransform and _bulletFactory to be set.
 */
#include "Game/Combat/Cannon.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Game/Combat/Bullet.h"
#include "Game/Combat/BulletFactory.h"
#include "Game/Combat/EffectFactory.h"
#include "Game/Events/IGameEventStream.h"
#include "Game/Util/ServiceLocator.h"

namespace Game::Object {

void Cannon::OnStart() {
    _effectFactory = GetWorld().Services().Resolve<EffectFactory>();
    _gameEventStream = GetWorld().Services().Resolve<IGameEventStream>();
}

void Cannon::Shoot() {
    if (_bulletPrefab) Shoot(*_bulletPrefab);
}

void Cannon::Shoot(Bullet& prefab) {
    if (_animator) _animator->SetTrigger(ShootTriggerId);
    const glm::vec3 muzzle = _launchTransform->Position();
    if (_effectFactory && _shootEffectParticle) _effectFactory->PlayParticle(*_shootEffectParticle, muzzle, 0.0f);
    Bullet* bullet = _bulletFactory->GetIdleObject(prefab);
    // Without a bullet the shot ends here, after the animation and muzzle effect but before any
    // shot event.
    if (!bullet) return;
    // The pose is set before Shoot because the flight takes its start from the transform.
    bullet->GetTransform().SetPosition(muzzle);
    bullet->GetTransform().SetRotation(_launchTransform->Rotation());
    if (_gameEventStream) _gameEventStream->SendShotEvent(_isRight);
    bullet->Shoot(BulletShootParameter{_launchTransform->ForwardAxis(), _shotRange, _target});
}

}  // namespace Game::Object
