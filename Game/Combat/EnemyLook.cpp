/*
 * Turns an enemy's state and health into its model's pose, its flash and its damage number. The
 * update looks for the dead state and latches the kill; the late update then compares health with
 * the frame before, picks the living or the dead pose and moves the number on. The living pose is
 * rebuilt from the animator's clock each frame, while the dead pose and the number run on ages
 * kept here.
 */
#include "Game/Combat/EnemyLook.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/gtc/constants.hpp>

#include "Engine/Animation/Animator.h"
#include "Engine/Camera/MeshRenderer.h"
#include "Engine/Core/CloneMap.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Text.h"
#include "Game/Combat/EffectFactory.h"
#include "Game/Combat/Enemy.h"
#include "Game/Combat/EnemyStates.h"
#include "Game/Util/ServiceLocator.h"
#include "Game/Util/EaseUtil.h"

namespace Game::Object {

using Util::EaseType;
using Util::EaseUtil;

namespace {

constexpr glm::vec4 White{1.0f};
constexpr glm::vec4 DamageColor{1.0f, 0.86f, 0.2f, 1.0f};

}  // namespace

// The clone starts with pointers into the template, so each is swapped for its own counterpart;
// the loop takes references so that the stored entries change.
void EnemyLook::OnCloned(const Engine::CloneMap& map) {
    _enemy = map.Remap(_enemy);
    _animator = map.Remap(_animator);
    _model = map.Remap(_model);
    for (Engine::MeshRenderer*& renderer : _flashRenderers) renderer = map.Remap(renderer);
    _damageLabel = map.Remap(_damageLabel);
}

// Blows land in the physics steps, before the frame's updates: a kill seen here plays a burst
// from the pool in this frame's particle pass.
void EnemyLook::OnUpdate() {
    // The latch makes the burst play once, though the dead state stays current on later frames.
    if (_enemy && _model && !_dead && dynamic_cast<DeadEnemyState*>(_enemy->CurrentState())) OnKilled();
}

void EnemyLook::OnLateUpdate() {
    if (!_enemy || !_model) return;
    // Read before the first pose is written: PoseAlive overwrites the rotation, and a rest read
    // later would already hold some sway.
    if (!_posed) {
        _posed = true;
        _modelRest = _model->LocalRotation();
        _lastHealth = _enemy->Health();
    }
    const float deltaTime = GetWorld().GetClock().DeltaTime();
    // Blows within one frame show as one sum: 100 down to 70 gives "-30". Health that rises only
    // moves the baseline.
    if (_enemy->Health() < _lastHealth) ShowDamage(_lastHealth - _enemy->Health());
    _lastHealth = _enemy->Health();
    if (_dead) {
        PoseDead(deltaTime);
    } else {
        PoseAlive();
    }
    MoveDamageNumber(deltaTime);
}

void EnemyLook::PoseAlive() {
    glm::vec3 offset(0.0f);
    glm::vec3 scale(1.0f);
    float sway = 0.0f;
    float flash = 0.0f;
    if (_animator && _animator->IsActiveAndEnabled()) {
        const float time = _animator->CurrentStateTime();
        if (_animator->IsInState("Spawn")) {
            scale = glm::vec3(EaseUtil::Lerp(0.0f, 1.0f, time / PopDuration, EaseType::BackOut));
        } else if (_animator->IsInState("Move")) {
            // At speed 5, 0.11 s is half a step: swing is 1, so the model is 0.14 up and tilted 7
            // degrees. One step later swing is -1, which hops again but tilts the other way.
            const float steps = time * _animator->GetFloat(MoveEnemyState::MoveFloatId) / Stride;
            const float swing = std::sin(steps * glm::pi<float>());
            offset.y = std::abs(swing) * HopHeight;
            sway = swing * SwayDegrees;
        } else if (_animator->IsInState("Hit")) {
            // In and out once over the clip; the flash is brightest at the blow and fades.
            const float t = std::clamp(_animator->NormalizedTime(), 0.0f, 1.0f);
            const float squash = std::sin(t * glm::pi<float>());
            // Halfway through the clip squash is 1: the height falls to 0.7 and the width grows to
            // 1.24, while the flash is down to 0.25.
            scale = {1.0f + HitSquash * 0.8f * squash, 1.0f - HitSquash * squash, 1.0f + HitSquash * 0.8f * squash};
            offset.z = HitPush * squash;  // the root faces away from its cannon: +z is back
            flash = (1.0f - t) * (1.0f - t);
        }
    }
    // Written in every state, so a state without a pose, or a disabled animator, brings the model
    // back to neutral.
    _model->SetLocalPosition(offset);
    _model->SetLocalScale(scale);
    _model->SetLocalRotation(glm::angleAxis(glm::radians(sway), glm::vec3(0.0f, 0.0f, 1.0f)) * _modelRest);
    SetFlash(flash);
}

void EnemyLook::OnKilled() {
    _dead = true;
    _deadTime = 0.0f;
    if (!_effectFactory) _effectFactory = GetWorld().Services().Resolve<EffectFactory>();
    if (_effectFactory && _killEffect) {
        _effectFactory->PlayParticle(*_killEffect, _model->Position() + Engine::Transform::Up * (_height * 0.5f), 0.0f);
    }
}

void EnemyLook::PoseDead(float deltaTime) {
    _deadTime += deltaTime;
    // It swells at the blow, then shrinks away as the knock carries it off.
    const float swollen = 1.0f + HitSquash * 0.5f;
    const float shrink = (_deadTime - ShrinkDelay) / ShrinkDuration;
    // Holds 1.15 for 0.12 s and reaches 0 at 0.37 s; the clamp below keeps the scale from turning
    // negative.
    const float size = _deadTime < ShrinkDelay ? swollen : EaseUtil::Lerp(swollen, 0.0f, shrink, EaseType::BackIn);
    _model->SetLocalScale(glm::vec3(std::max(size, 0.0f)));
    SetFlash(EaseUtil::Lerp(1.0f, 0.0f, _deadTime / FlashFade, EaseType::QuadIn));
}

void EnemyLook::SetFlash(float flash) {
    if (flash == _flash) return;
    _flash = flash;
    for (Engine::MeshRenderer* renderer : _flashRenderers) {
        if (flash <= 0.0f) {
            renderer->ClearOverrides();
        } else {
            // Mixed from the material's colour, not from the last override, or the white would
            // build up from frame to frame.
            const glm::vec4 own = renderer->SharedMaterial() ? renderer->SharedMaterial()->color : White;
            renderer->SetColorOverride(Engine::MeshRenderer::BaseColorProperty, glm::mix(own, White, flash));
        }
    }
}

void EnemyLook::ShowDamage(std::int64_t damage) {
    if (!_damageLabel) return;
    _damageLabel->SetText(fmt::format("-{}", damage));
    _damageLabel->SetColor(DamageColor);
    // Over the health label and a little to the outer side of the lane, rising away from it, so
    // the two never overlap.
    const Engine::Transform& root = GetTransform();
    const float side = root.Position().x < 0.0f ? -1.0f : 1.0f;
    const float labelHeight = _enemy->_healthLabel ? _enemy->_healthLabel->GetTransform().LocalPosition().y : _height;
    // A world position kept from the blow, so the number does not follow the enemy.
    _numberStart = root.Position() + glm::vec3(side * 0.5f, labelHeight + 0.8f, 0.0f);
    _numberAge = 0.0f;
    MoveDamageNumber(0.0f);
}

void EnemyLook::MoveDamageNumber(float deltaTime) {
    if (!_damageLabel || _numberAge >= NumberLife) return;
    _numberAge += deltaTime;
    if (_numberAge >= NumberLife) {
        _damageLabel->SetText({});
        return;
    }
    const float t = _numberAge / NumberLife;
    const float rise = EaseUtil::Lerp(0.0f, NumberRise, t, EaseType::QuadOut);
    _damageLabel->GetTransform().SetPosition(_numberStart + Engine::Transform::Up * rise);
    glm::vec4 color = DamageColor;
    // The ratio is 0 at 0.35 s and 1 at 0.7 s, which puts the fade in the second half of the rise.
    color.a = EaseUtil::Lerp(1.0f, 0.0f, (t - 0.5f) * 2.0f, EaseType::QuadIn);
    _damageLabel->SetColor(color);
}

}  // namespace Game::Object
