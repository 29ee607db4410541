/*
 * Decides whether a pair may touch by testing bodies, then shapes, then layers.
 */
#include "Engine/Physics/ContactRules.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Physics/LayerMatrix.h"
#include "Engine/Physics/PhysicsEntry.h"

namespace Engine {

namespace {

bool HasShape(const PhysicsEntry& entry) { return !entry.IsBody() || !entry.colliders.empty(); }

}  // namespace

bool CanTouch(const PhysicsEntry& a, const PhysicsEntry& b, const LayerMatrix& layers) {
    if (!a.body && !b.body) return false;
    // Two null bodies have already returned, so equality means one shared body, as with a trigger
    // and the body it moves with.
    if (a.body == b.body) return false;
    if (!HasShape(a) || !HasShape(b)) return false;
    return layers.Collide(a.LayerObject().Layer(), b.LayerObject().Layer());
}

}  // namespace Engine
