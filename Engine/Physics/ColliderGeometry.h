#pragma once

#include <glm/vec3.hpp>

namespace Engine {

// A collider's shape in world units (its object's scale applied), centred on the collider's
// centre and turned with its object.
struct ColliderGeometry {
    enum class Shape { Box, Sphere, Capsule };

    Shape shape = Shape::Box;
    glm::vec3 halfExtents{0.5f};  // Box
    float radius = 0.5f;          // Sphere, Capsule
    float height = 2.0f;          // Capsule: full height along the local Y axis, caps included

    float Volume() const;
};

}  // namespace Engine
