#pragma once

#include <memory>

#include "Engine/Physics/Collider.h"

namespace Engine {

// A ball. Under a non-uniform scale it takes the largest of the three scale factors.
class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider& other) = default;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<SphereCollider>(*this); }

    // Local units, default 0.5. Values not above zero are reported and ignored.
    float Radius() const { return _radius; }
    void SetRadius(float radius);

    ColliderGeometry Geometry(const glm::vec3& lossyScale) const override;

private:
    float _radius = 0.5f;
};

}  // namespace Engine
