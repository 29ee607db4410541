#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

class btQuaternion;
class btTransform;
class btVector3;

namespace Engine {

// Conversions between our glm values and Bullet's (for the physics sources only).
btVector3 ToBullet(const glm::vec3& vector);
btQuaternion ToBullet(const glm::quat& rotation);
btTransform ToBullet(const glm::vec3& position, const glm::quat& rotation);
glm::vec3 ToGlm(const btVector3& vector);
glm::quat ToGlm(const btQuaternion& rotation);

}  // namespace Engine
