#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

class btCollisionObject;
class btCollisionShape;

namespace Engine {

class Collider;
class GameObject;
class RigidBody;

// What one object of the Bullet world stands for.
enum class EntryKind {
    Body,     // a rigid body with its solid colliders
    Trigger,  // one trigger collider, moving with its body when it has one
    Static,   // one solid collider without a body
};

// One object of the Bullet world and the components it was made from. The physics world owns
// it; the Bullet object's user pointer points back here.
struct PhysicsEntry {
    PhysicsEntry(std::uint64_t id, EntryKind kind, GameObject& object);
    ~PhysicsEntry();
    PhysicsEntry(const PhysicsEntry&) = delete;
    PhysicsEntry& operator=(const PhysicsEntry&) = delete;

    bool IsBody() const { return kind == EntryKind::Body; }
    bool IsTrigger() const { return kind == EntryKind::Trigger; }
    bool IsDynamicBody() const;
    bool IsKinematicBody() const;
    // The object whose layer decides what this entry touches: the body's object for a body,
    // the collider's own object for a single collider.
    GameObject& LayerObject() const;

    const std::uint64_t id;  // never reused in a world's life: contacts are tracked by it
    const EntryKind kind;
    // Named to the other side of a contact, and told about the contact itself: the object of
    // the body, or of the collider when it has no body.
    GameObject* const object;
    RigidBody* body = nullptr;         // Body: the body; Trigger: the body it moves with, if any
    Collider* collider = nullptr;      // Trigger and Static: the collider
    std::vector<Collider*> colliders;  // Body: the solid colliders of its shape

    // What the shape was built from, to tell when it has to be built again.
    struct BuiltFrom {
        const Collider* collider;
        int version;
        glm::vec3 scale;
    };
    std::vector<BuiltFrom> builtFrom;
    bool shapeOutOfDate = true;
    int settingsVersion = -1;  // Body: the body's settings last applied

    glm::vec3 centerOfMass{0.0f};  // Body: in the object's frame, without scale
    glm::vec3 unitInertia{0.0f};   // Body: principal moments of inertia per kilogram

    // Body: the object's pose when the world last placed it, to tell a move by code.
    glm::vec3 lastPosition{0.0f};
    glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 velocityBeforeStep{0.0f};
    bool badPoseReported = false;  // its transform is not a number, and the log has been told

    // Declared before the object, which is destroyed first and refers to them.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;  // the children, then the object's own
    std::unique_ptr<btCollisionObject> bulletObject;        // a btRigidBody for a body
    bool inScene = false;
};

}  // namespace Engine
