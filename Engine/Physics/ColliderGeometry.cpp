/*
 * Works out volumes in closed form, which the body builder turns into each collider's share of the
 * mass.
 */
#include "Engine/Physics/ColliderGeometry.h"

#include <algorithm>

#include <glm/gtc/constants.hpp>

namespace Engine {

float ColliderGeometry::Volume() const {
    const float ball = 4.0f / 3.0f * glm::pi<float>() * radius * radius * radius;
    switch (shape) {
        case Shape::Box: return 8.0f * halfExtents.x * halfExtents.y * halfExtents.z;
        case Shape::Sphere: return ball;
        case Shape::Capsule: {
            // A full height of 2 with radius 0.5 leaves a cylinder of 1; below two radii only the
            // ball counts.
            const float cylinder = std::max(height - 2.0f * radius, 0.0f);
            return ball + glm::pi<float>() * radius * radius * cylinder;
        }
    }
    return 0.0f;
}

}  // namespace Engine
