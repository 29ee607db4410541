#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine {

// One live particle, in world space, as a renderer draws it.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};        // world units per second
    float size = 1.0f;               // world units
    glm::vec4 color{1.0f};           // RGBA, 0 to 1
    float remainingLifetime = 0.0f;  // seconds
    float startLifetime = 0.0f;      // seconds; with the remaining time it gives the particle's age
};

}  // namespace Engine
