/*
 * Copies vectors and rotations component by component between glm and Bullet, without changing
 * axes or units.
 */
#include "Engine/Physics/BulletMath.h"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace Engine {

btVector3 ToBullet(const glm::vec3& vector) { return btVector3(vector.x, vector.y, vector.z); }

btQuaternion ToBullet(const glm::quat& rotation) {
    // Bullet's constructor takes w last.
    return btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w);
}

btTransform ToBullet(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

glm::vec3 ToGlm(const btVector3& vector) { return glm::vec3(vector.x(), vector.y(), vector.z()); }

glm::quat ToGlm(const btQuaternion& rotation) {
    // Here w goes first; passing the components in Bullet's order would silently give a different
    // rotation.
    return glm::quat(rotation.w(), rotation.x(), rotation.y(), rotation.z());
}

}  // namespace Engine
