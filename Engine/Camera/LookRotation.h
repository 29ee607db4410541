#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Engine {

// The rotation that turns the forward axis (+Z) to `forward` with the up axis (+Y) as close to
// `up` as it can be. When `forward` is (nearly) zero the identity comes back; when it is
// parallel to `up`, the world's forward axis stands in for `up`.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0.0f, 1.0f, 0.0f));

}  // namespace Engine
