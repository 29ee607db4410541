#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

namespace Game {

// One blow: how much health it takes and the direction it comes from.
struct DamageData {
    std::int64_t damageValue = 0;
    glm::vec3 force{0.0f};
};

// Something a bullet can hurt.
class ICanTakeDamage {
public:
    virtual ~ICanTakeDamage() = default;
    virtual void TakeDamage(DamageData damage) = 0;
};

}  // namespace Game
