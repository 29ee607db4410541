#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "Engine/Routines/Cancellation.h"
#include "Game/Combat/BulletShootParameter.h"
#include "Game/Combat/FactoryObject.h"

namespace Game {
class EffectFactory;
class EffectParticle;
}  // namespace Game

namespace Game::Object {

// A pooled shot: it flies along its direction for its range on a low arc, hurts the first
// damageable object it touches, and ends with an impact effect, idle for its pool again.
class Bullet : public Util::Pattern::FactoryObject {
public:
    static constexpr float ArcHeight = 2.0f;

    // Template data.
    EffectParticle* _effectPrefab = nullptr;
    float _speed = 100.0f;
    std::int64_t _power = 0;

    bool IsIdle() const override { return _isIdle; }
    void SetIsIdle(bool idle) override { _isIdle = idle; }

    Engine::RoutineHandle Shoot(const BulletShootParameter& param);

    std::unique_ptr<Engine::Component> Clone() const override;
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnStart() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    Engine::Routine CoFlight(BulletShootParameter param, Engine::CancellationToken token);

    EffectFactory* _effectFactory = nullptr;
    glm::vec3 _force{0.0f};
    Engine::CancellationSource _shootCancel;
    bool _isIdle = false;
};

}  // namespace Game::Object
