#pragma once

namespace Engine {

struct PhysicsEntry;

// Builds the Bullet shape of an entry from its colliders as they are now, and makes its Bullet
// object the first time. A single collider's shape sits at the collider's centre. A body's
// shape is a compound of its colliders around its centre of mass (the middle of the shapes, by
// volume), and the body keeps its inertia per kilogram; a body without colliders gets the
// inertia of a ball of radius 0.5 and touches nothing. The entry must be out of the Bullet
// scene; the body is placed at its object's pose.
void BuildEntryShape(PhysicsEntry& entry);

// Whether the entry's colliders changed (shape, centre, trigger flag, scale, or which
// colliders a body has) since its shape was built.
bool EntryShapeOutOfDate(const PhysicsEntry& entry);

}  // namespace Engine
