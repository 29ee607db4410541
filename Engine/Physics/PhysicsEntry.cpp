/*
 * Tells what an entry stands for, asking the body for its kinematic flag on each call.
 */
#include "Engine/Physics/PhysicsEntry.h"

#include <btBulletCollisionCommon.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/RigidBody.h"

namespace Engine {

PhysicsEntry::PhysicsEntry(std::uint64_t id, EntryKind kind, GameObject& object)
    : id(id), kind(kind), object(&object) {}

// Defined here, where the Bullet types are complete, because destroying the owning pointers needs
// them.
PhysicsEntry::~PhysicsEntry() = default;

bool PhysicsEntry::IsDynamicBody() const { return kind == EntryKind::Body && !body->IsKinematic(); }

bool PhysicsEntry::IsKinematicBody() const { return kind == EntryKind::Body && body->IsKinematic(); }

// A body entry leaves its single collider null.
GameObject& PhysicsEntry::LayerObject() const { return collider ? collider->GetGameObject() : *object; }

}  // namespace Engine
