/*
 * Keeps a capsule's radius and height finite and above zero, and derives its scaled geometry. A
 * refused value leaves the old one in place and announces no shape change.
 */
#include "Engine/Physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Log/Log.h"

namespace Engine {

namespace {

// NaN fails the comparison, and infinity fails the second test.
bool IsPositive(float value) { return value > 0.0f && std::isfinite(value); }

}  // namespace

void CapsuleCollider::SetRadius(float radius) {
    if (!IsPositive(radius)) {
        Log::Error("The capsule collider of '" + GetGameObject().Name() + "' needs a radius above zero; " +
                   std::to_string(radius) + " ignored");
        return;
    }
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (!IsPositive(height)) {
        Log::Error("The capsule collider of '" + GetGameObject().Name() + "' needs a height above zero; " +
                   std::to_string(height) + " ignored");
        return;
    }
    _height = height;
    ShapeChanged();
}

ColliderGeometry CapsuleCollider::Geometry(const glm::vec3& lossyScale) const {
    ColliderGeometry geometry;
    geometry.shape = ColliderGeometry::Shape::Capsule;
    geometry.radius = _radius * std::max(std::abs(lossyScale.x), std::abs(lossyScale.z));
    // Radius 0.5 and height 2 under scale (2, 1, 3) give radius 1.5 and height 2, raised to 3 so
    // that both caps fit.
    geometry.height = std::max(_height * std::abs(lossyScale.y), 2.0f * geometry.radius);
    return geometry;
}

}  // namespace Engine
