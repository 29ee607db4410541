/*
 * Checks and stores a local radius, and scales it to world size when the geometry is asked for.
 */
#include "Engine/Physics/SphereCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Log/Log.h"

namespace Engine {

void SphereCollider::SetRadius(float radius) {
    if (!(radius > 0.0f) || !std::isfinite(radius)) {
        Log::Error("The sphere collider of '" + GetGameObject().Name() + "' needs a radius above zero; " +
                   std::to_string(radius) + " ignored");
        return;
    }
    _radius = radius;
    // Comes after the new radius is stored; rejected values do not reach it.
    ShapeChanged();
}

ColliderGeometry SphereCollider::Geometry(const glm::vec3& lossyScale) const {
    ColliderGeometry geometry;
    geometry.shape = ColliderGeometry::Shape::Sphere;
    // Absolute values keep a mirrored scale from giving a negative radius: 0.5 under (1, -3, 2)
    // becomes 1.5.
    const float scale = std::max({std::abs(lossyScale.x), std::abs(lossyScale.y), std::abs(lossyScale.z)});
    geometry.radius = _radius * scale;
    return geometry;
}

}  // namespace Engine
