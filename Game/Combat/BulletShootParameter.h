#pragma once

#include <glm/vec3.hpp>

namespace Game::Object {

class Enemy;

struct BulletShootParameter {
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit flight direction
    float maxRange = 50.0f;                 // flight distance, world units
    Enemy* target = nullptr;                // passed on; the flight does not use it
};

}  // namespace Game::Object
