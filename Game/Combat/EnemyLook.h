#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"

namespace Engine {
class Animator;
class MeshRenderer;
class Text;
class Transform;
}  // namespace Engine

namespace Game {
class EffectFactory;
class EffectParticle;
}  // namespace Game

namespace Game::Object {

class Enemy;

// How an enemy looks in play, posed from its animator every frame:
//   - "Spawn" pops the model in from nothing, overshooting a little;
//   - "Move" waddles it, a hop and a sway per step at its walking speed;
//   - "Hit" flashes it white and squashes it, pushed back a little, for the length of the clip.
// Every blow that takes health shows its damage as a number rising from where it landed. A kill
// flashes it, bursts it into particles of its colour and shrinks it away as it is knocked off.
//
// The model is a child pivot at the enemy's feet; the root stays where the states put it.
// Added after the enemy's animator, it poses after the animator has advanced.
class EnemyLook : public Engine::Component {
public:
    static constexpr float PopDuration = 0.35f;   // seconds of the entrance that the pop takes
    static constexpr float Stride = 1.1f;         // units walked per step
    static constexpr float HopHeight = 0.14f;     // units
    static constexpr float SwayDegrees = 7.0f;
    static constexpr float HitSquash = 0.3f;      // share of the height lost at the deepest squash
    static constexpr float HitPush = 0.35f;       // units pushed back at the deepest squash
    static constexpr float FlashFade = 0.15f;     // seconds a kill's white flash takes to fade
    static constexpr float ShrinkDelay = 0.12f;   // seconds after a kill before the model shrinks
    static constexpr float ShrinkDuration = 0.25f;
    static constexpr float NumberLife = 0.7f;     // seconds a damage number rises
    static constexpr float NumberRise = 1.4f;     // units it rises in that time

    // Template references and data.
    Enemy* _enemy = nullptr;
    Engine::Animator* _animator = nullptr;
    Engine::Transform* _model = nullptr;
    std::vector<Engine::MeshRenderer*> _flashRenderers;  // the parts that flash white
    EffectParticle* _killEffect = nullptr;
    Engine::Text* _damageLabel = nullptr;
    float _height = 2.0f;  // of the body, in units

    // The share of white mixed into the flashing parts now (0: their own colour).
    float Flash() const { return _flash; }
    bool HasBurst() const { return _dead; }

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<EnemyLook>(*this); }
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    void PoseAlive();
    void PoseDead(float deltaTime);
    void OnKilled();
    void SetFlash(float flash);
    void ShowDamage(std::int64_t damage);
    void MoveDamageNumber(float deltaTime);

    bool _posed = false;
    bool _dead = false;
    std::int64_t _lastHealth = 0;
    float _flash = 0.0f;
    float _deadTime = 0.0f;
    glm::quat _modelRest{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _numberStart{0.0f};
    float _numberAge = NumberLife;
    EffectFactory* _effectFactory = nullptr;
};

}  // namespace Game::Object
