#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Physics/ForceMode.h"

namespace Engine {

class PhysicsWorld;

// Puts its object under the physics world's control: a dynamic body falls, is pushed and
// tumbles, and its pose is written back to the transform after every physics step; a
// kinematic body follows its transform (moved by code) and pushes dynamic bodies out of its
// way. Its shape is the colliders on its object and on descendants that have no body of their
// own; its centre of mass is the middle of those shapes, by volume.
//
// Setting the transform of a dynamic body by code teleports it at the next physics step and
// keeps its velocity. Forces and impulses take effect at the next physics step, so Velocity()
// shows them only after it. The body is in the world while the component is enabled and its
// object active; leaving the world clears its velocity and any force not yet applied.
// Bodies never fall asleep. A body without colliders moves but touches nothing. Forces,
// velocities and poses that are not numbers are reported to the log and left out.
class RigidBody : public Component {
public:
    RigidBody() = default;
    // Copies the designer-set values (mass, kinematic flag, gravity, damping) only.
    RigidBody(const RigidBody& other);
    ~RigidBody() override;

    std::unique_ptr<Component> Clone() const override;

    // Kilograms; must be above zero (other values are reported and ignored). Default 1.
    float Mass() const { return _mass; }
    void SetMass(float mass);
    // Moved only by its transform, never by forces or contacts. Default false.
    bool IsKinematic() const { return _isKinematic; }
    void SetKinematic(bool kinematic);
    // Whether the world's gravity pulls it. Default true.
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    // Share of the velocity lost per second, 0 to 1. Defaults: linear 0, angular 0.05.
    float LinearDamping() const { return _linearDamping; }
    void SetLinearDamping(float damping);
    float AngularDamping() const { return _angularDamping; }
    void SetAngularDamping(float damping);

    // World-space velocity of the centre of mass (m/s) and angular velocity (rad/s), as of the
    // last physics step or the last Set call.
    glm::vec3 Velocity() const { return _velocity; }
    void SetVelocity(const glm::vec3& velocity);
    glm::vec3 AngularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(const glm::vec3& angularVelocity);

    glm::vec3 WorldCenterOfMass() const;

    // Pushes the centre of mass; ignored by kinematic bodies.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // Pushes at a world point: off the centre of mass it also spins the body.
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);

    bool IsInWorld() const { return _physics != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class EntrySync;

    void LeaveWorld();
    void ClearMotion();
    void ClearPendingForces();

    // Designer-set values; a change of mass or of the kinematic flag bumps the version, so the
    // world rebuilds the body's mass at the next step (gravity and damping are read every step).
    float _mass = 1.0f;
    bool _isKinematic = false;
    bool _useGravity = true;
    float _linearDamping = 0.0f;
    float _angularDamping = 0.05f;
    int _settingsVersion = 0;

    // Motion, exchanged with the world at every physics step.
    glm::vec3 _velocity{0.0f};
    glm::vec3 _angularVelocity{0.0f};
    bool _velocitySetByCode = false;
    glm::vec3 _pendingForce{0.0f};
    glm::vec3 _pendingTorque{0.0f};
    glm::vec3 _pendingImpulse{0.0f};
    glm::vec3 _pendingAngularImpulse{0.0f};
    glm::vec3 _centerOfMass{0.0f};  // in the object's frame, without its scale

    PhysicsWorld* _physics = nullptr;  // while in the world
};

}  // namespace Engine
