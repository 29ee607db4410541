#pragma once

#include <cstdint>
#include <glm/vec4.hpp>

namespace Engine {

// What a particle system does once its run is over.
enum class ParticleStopAction {
    None,
    Disable,  // deactivates the system's own object
};

// The designer-set values of a particle system.
struct ParticleSettings {
    float duration = 1.0f;  // seconds of emission in one run (one cycle when looping)
    bool looping = false;
    bool playOnEnable = true;      // starts a fresh run each time the system is enabled
    float startLifetime = 1.0f;    // seconds
    float startSpeed = 5.0f;       // world units per second
    float startSize = 1.0f;        // world units
    glm::vec4 startColor{1.0f};    // RGBA, 0 to 1
    float gravityModifier = 0.0f;  // share of the world's gravity that pulls the particles
    int burstCount = 0;            // particles emitted at once at the start of each cycle
    float emissionRate = 10.0f;    // particles per second while emitting
    int maxParticles = 1000;       // emission stops while this many are alive
    float coneAngle = 25.0f;       // degrees: particles leave in a cone about the object's forward axis
    ParticleStopAction stopAction = ParticleStopAction::None;
    std::uint32_t randomSeed = 1;  // every run draws the same directions
};

}  // namespace Engine
