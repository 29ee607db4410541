#pragma once

#include <glm/vec3.hpp>

#include "Game/Combat/EffectParticle.h"
#include "Game/Combat/GameObjectFactory.h"

namespace Game {

// The pool of particle effects.
class EffectFactory : public Util::Pattern::GameObjectFactory<EffectParticle> {
public:
    // An idle effect of the template, placed at the position, turned zRotation degrees about
    // the world forward axis, and playing.
    EffectParticle* PlayParticle(const EffectParticle& prefab, const glm::vec3& position, float zRotation);
};

}  // namespace Game
