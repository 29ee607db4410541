/*
 * Takes an idle effect from the pool, poses it and plays it.
 */
#include "Game/Combat/EffectFactory.h"

#include "Engine/Core/Transform.h"

namespace Game {

EffectParticle* EffectFactory::PlayParticle(const EffectParticle& prefab, const glm::vec3& position, float zRotation) {
    EffectParticle* effect = GetIdleObject(prefab);
    // With no effect available nothing plays, and the caller gets null.
    if (!effect) return nullptr;
    Engine::Transform& transform = effect->GetTransform();
    transform.SetPosition(position);
    transform.SetRotation(glm::angleAxis(glm::radians(zRotation), Engine::Transform::Forward));
    // Started last, once the pose is set.
    effect->Play();
    return effect;
}

}  // namespace Game
