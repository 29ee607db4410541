#pragma once

#include <memory>

#include "Engine/Physics/Collider.h"

namespace Engine {

// A capsule standing along its object's local Y axis: a cylinder with a half ball at each end.
// The height is the full length, caps included; a height below twice the radius makes a ball.
// Under a non-uniform scale the radius takes the larger of the X and Z factors.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider& other) = default;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<CapsuleCollider>(*this); }

    // Local units, defaults 0.5 and 2. Values not above zero are reported and ignored.
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);

    ColliderGeometry Geometry(const glm::vec3& lossyScale) const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
};

}  // namespace Engine
