#pragma once

#include <cstdint>

namespace Game::Data {

// The cannons' bullet, from which the scene builds its template object.
struct BulletTemplateData {
    std::int64_t power = 10;  // health taken off the enemy it hits
    float speed = 100.0f;     // flight speed, world units per second

    bool operator==(const BulletTemplateData&) const = default;
};

}  // namespace Game::Data
