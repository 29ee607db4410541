/*
 * Stores a box's edges as non-negative lengths and turns them into scaled half extents.
 */
#include "Engine/Physics/BoxCollider.h"

#include <glm/common.hpp>

#include "Engine/Core/GameObject.h"
#include "Engine/Log/Log.h"

namespace Engine {

void BoxCollider::SetSize(const glm::vec3& size) {
    if (size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) {
        Log::Warning("The box collider of '" + GetGameObject().Name() + "' has a negative size; taken as positive");
    }
    _size = glm::abs(size);
    ShapeChanged();
}

ColliderGeometry BoxCollider::Geometry(const glm::vec3& lossyScale) const {
    ColliderGeometry geometry;
    geometry.shape = ColliderGeometry::Shape::Box;
    // Size (2, 1, 1) under scale (-3, 1, 1) gives (3, 0.5, 0.5); a mirrored scale yields no
    // negative extent.
    geometry.halfExtents = 0.5f * _size * glm::abs(lossyScale);
    return geometry;
}

}  // namespace Engine
