#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

namespace Game {

// A reward: the money it pays and the world position where it appears.
struct RewardData {
    std::int32_t money = 0;
    glm::vec3 position{0.0f};
};

}  // namespace Game
