#pragma once

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Component.h"

namespace Game {
class BulletFactory;
class IGameEventStream;
class EffectFactory;
class EffectParticle;
}  // namespace Game

namespace Game::Object {

class Bullet;
class Enemy;

// A cannon at the near end of a lane: it plays its shoot animation and muzzle effect and fires
// one pooled bullet along its muzzle's aim.
class Cannon : public Engine::Component {
public:
    static constexpr float ShotRange = 50.0f;
    static constexpr int ShootTriggerId = Engine::Animator::StringToHash("Shoot");

    // Scene references.
    Engine::Animator* _animator = nullptr;
    Engine::Transform* _launchTransform = nullptr;
    EffectParticle* _shootEffectParticle = nullptr;
    BulletFactory* _bulletFactory = nullptr;
    Bullet* _bulletPrefab = nullptr;
    Enemy* _target = nullptr;
    // Which lane it guards, for the trace.
    bool _isRight = false;
    // How far its bullets fly, in metres.
    float _shotRange = ShotRange;

    void Shoot();
    void Shoot(Bullet& prefab);

protected:
    void OnStart() override;

private:
    EffectFactory* _effectFactory = nullptr;
    IGameEventStream* _gameEventStream = nullptr;
};

}  // namespace Game::Object
