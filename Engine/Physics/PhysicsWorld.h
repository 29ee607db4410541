#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "Engine/Core/WorldSystem.h"

namespace Engine {

class Collider;
class RigidBody;
class World;

// The world's physics: the rigid bodies and colliders of every active object, stepped once per
// physics step by the frame loop (a system of the world: PhysicsWorld::Of(world)).
//
// One step (Step):
//   1. bodies and colliders that joined, left or changed shape are built into the simulation;
//      transforms moved by code are pushed in (a dynamic body is teleported there and keeps its
//      velocity; kinematic bodies and static colliders follow their transforms)
//   2. the simulation advances exactly once by the step's time, so equal runs give equal results
//   3. dynamic bodies' poses are written back to their transforms
//   4. contacts that began in this step are handed back to the world, which tells both sides
//      once the step is over: OnCollisionEnter with the other
//      side's object, where they touched, the normal pointing from the other side towards the
//      receiver and the receiver's velocity relative to the other's; OnTriggerEnter when either
//      side is a trigger. A pair is told once when it begins and again only after the two have
//      separated.
// A contact side is the object of the body a collider belongs to, or the collider's own object
// when it has no body. At least one side of a contact is a body. Which layers touch is read
// from the objects' layers as they are at every step (a body's colliders go by the layer of
// the body's object); a pair whose layers stop touching gets no contact and no push from then
// on, and one whose layers change during this step's callbacks is not told.
class PhysicsWorld : public WorldSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world's physics, made on first use.
    static PhysicsWorld& Of(World& world);

    // Default (0, -9.81, 0).
    glm::vec3 Gravity() const;
    void SetGravity(const glm::vec3& gravity);

    // Layers 0-31, every pair colliding at first; the setting works both ways.
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    void PhysicsStep(float fixedDeltaTime, std::vector<Contact>& began) override;
    bool StillInContact(const Contact& contact) const override;

private:
    friend class RigidBody;
    friend class Collider;

    // Components join while they are enabled on active objects.
    void Add(RigidBody& body);
    void Remove(RigidBody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void ColliderChanged(Collider& collider);

    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Engine
