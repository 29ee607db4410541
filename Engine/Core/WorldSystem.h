#pragma once

#include <vector>

#include "Engine/Core/Collision.h"

namespace Engine {

class GameObject;

// A part of the engine that lives with one world and is stepped by its frame loop: physics,
// tweens, scenes, the camera list, the sound device. The world owns its systems, makes each on
// first use (World::System<T>), and calls them at fixed points of the frame; a system knows the
// world, never the other way round.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;

    // Once per physics step, after the step's callbacks and routines. Contacts that began in the
    // step go into `began`; the world tells them to the objects once the step is over.
    virtual void PhysicsStep(float /*fixedDeltaTime*/, std::vector<Contact>& /*began*/) {}
    // Asked just before a contact is told: an earlier callback of the same step may have moved a
    // side to a layer that no longer touches the other.
    virtual bool StillInContact(const Contact& /*contact*/) const { return true; }
    // Once per frame, after the frame's routines.
    virtual void Update(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}
    // An object is being destroyed (its callbacks have run).
    virtual void ObjectDestroyed(GameObject& /*object*/) {}
    // Every object of the scene has just gone (a scene load or the world's end).
    virtual void SceneUnloaded() {}
    // At the very end of the frame, after destruction.
    virtual void EndOfFrame() {}
};

}  // namespace Engine
