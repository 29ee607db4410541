#pragma once

#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Physics/ColliderGeometry.h"

namespace Engine {

class PhysicsWorld;

// A shape that takes part in physics contacts. It belongs to the nearest RigidBody on its
// object or an ancestor and moves with it; a collider with no body is static and follows its
// transform when code moves it. A trigger is never pushed and pushes nothing: it reports the
// objects that enter it (OnTriggerEnter) instead of collisions.
//
// The collider is in the physics world while the component is enabled and its object active.
// Its size follows the object's scale (lossy scale, taken again whenever it changes). Which body
// it belongs to, and where it sits on that body, is settled again whenever a body or collider
// joins or leaves the world or the collider changes; moving a collider's object relative to its
// body, or under another parent, takes effect then.
class Collider : public Component {
public:
    ~Collider() override;

    // Middle of the shape, in the object's local space.
    const glm::vec3& Center() const { return _center; }
    void SetCenter(const glm::vec3& center);
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger);

    // The shape in world units for an object of this lossy scale.
    virtual ColliderGeometry Geometry(const glm::vec3& lossyScale) const = 0;

    // Counts the changes of shape, centre and trigger flag, so the world knows to rebuild.
    int Version() const { return _version; }
    bool IsInWorld() const { return _physics != nullptr; }

protected:
    Collider() = default;
    // Copies the designer-set values (centre, trigger flag).
    Collider(const Collider& other);

    void OnEnable() override;
    void OnDisable() override;
    // A derived setter changed the shape.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    void LeaveWorld();

    glm::vec3 _center{0.0f};
    bool _isTrigger = false;
    int _version = 0;
    PhysicsWorld* _physics = nullptr;  // while in the world
};

}  // namespace Engine
