#pragma once

#include <glm/vec2.hpp>

namespace Engine {

// An axis-aligned rectangle: its lower-left corner and its size.
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5f; }
    bool Contains(const glm::vec2& point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace Engine
