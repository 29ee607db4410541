/*
 * Builds a rotation from three perpendicular axes found by cross products.
 */
#include "Engine/Camera/LookRotation.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace Engine {

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    constexpr float Tiny = 1e-6f;
    if (glm::length(forward) < Tiny) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 z = glm::normalize(forward);
    glm::vec3 x = glm::cross(up, z);
    // Parallel vectors have no usable cross product. If forward lies along Z as well, the X axis
    // is taken directly, so normalising never divides by zero.
    if (glm::length(x) < Tiny) x = glm::cross(glm::vec3(0.0f, 0.0f, 1.0f), z);
    if (glm::length(x) < Tiny) x = glm::vec3(1.0f, 0.0f, 0.0f);
    x = glm::normalize(x);
    const glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

}  // namespace Engine
