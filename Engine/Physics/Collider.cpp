/*
 * Joins the physics world when enabled, leaves it when disabled or destroyed, and reports shape
 * changes while it belongs to one.
 */
#include "Engine/Physics/Collider.h"

#include "Engine/Core/World.h"
#include "Engine/Physics/PhysicsWorld.h"

namespace Engine {

// The link to a physics world is not copied; the copy joins through its own OnEnable.
Collider::Collider(const Collider& other) : Component(other), _center(other._center), _isTrigger(other._isTrigger) {}

// Derived destructors have run by now, but leaving the world needs only this part.
Collider::~Collider() { LeaveWorld(); }

void Collider::SetCenter(const glm::vec3& center) {
    _center = center;
    ShapeChanged();
}

void Collider::SetTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger) return;
    _isTrigger = isTrigger;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // The version rises even outside a world.
    ++_version;
    if (_physics) _physics->ColliderChanged(*this);
}

void Collider::OnEnable() { PhysicsWorld::Of(GetWorld()).Add(*this); }

void Collider::OnDisable() { LeaveWorld(); }

void Collider::LeaveWorld() {
    if (_physics) _physics->Remove(*this);
    // Clearing the link makes a second call harmless, as when destruction follows OnDisable.
    _physics = nullptr;
}

}  // namespace Engine
