#pragma once

#include <memory>

#include "Engine/Physics/Collider.h"

namespace Engine {

// A box of the given size (full edge lengths, local units), aligned with its object's axes.
class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider& other) = default;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<BoxCollider>(*this); }

    // Default (1, 1, 1). Negative edges are reported and taken as positive.
    const glm::vec3& Size() const { return _size; }
    void SetSize(const glm::vec3& size);

    ColliderGeometry Geometry(const glm::vec3& lossyScale) const override;

private:
    glm::vec3 _size{1.0f};
};

}  // namespace Engine
