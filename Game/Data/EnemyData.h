#pragma once

#include <cstdint>

namespace Engine {
class Transform;
}

namespace Game::Object {

// What an enemy is spawned with. A kill event carries a copy of it.
struct EnemyData {
    std::int64_t health = 0;             // starting health
    Engine::Transform* target = nullptr;  // the cannon of its lane; it walks along its forward axis
    float initialDistance = 0.0f;        // spawn distance from target, world units
    float speed = 0.0f;                  // walking speed, world units per second
};

}  // namespace Game::Object
