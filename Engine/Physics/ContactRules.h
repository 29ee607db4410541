#pragma once

namespace Engine {

class LayerMatrix;
struct PhysicsEntry;

// Whether two entries of the Bullet world may touch, read from their objects' layers as they
// are now. They never do when they are parts of the same body, when neither has a body (static
// colliders and bodiless triggers leave each other alone), when one is a body without a
// collider, or when the layer matrix keeps their layers apart.
bool CanTouch(const PhysicsEntry& a, const PhysicsEntry& b, const LayerMatrix& layers);

}  // namespace Engine
