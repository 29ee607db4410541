/*
 * Keeps a body's settings and motion as plain values for the physics world to read and update; no
 * call here moves the object by itself. Setters check their input before storing it, while forces
 * add up in world-space pending sums. Enabling hands the body to the world, and both disabling and
 * destruction go through LeaveWorld.
 */
#include "Engine/Physics/RigidBody.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Engine/Physics/PhysicsWorld.h"

namespace Engine {

namespace {

// One NaN or infinite component rejects the whole vector.
bool IsFinite(const glm::vec3& value) {
    return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z);
}

// Values that are not numbers would spoil the simulation; they are reported and left out.
bool Usable(const glm::vec3& value, const char* what, const GameObject& object) {
    if (IsFinite(value)) return true;
    Log::Error(std::string("A ") + what + " for '" + object.Name() + "' is not a number; ignored");
    return false;
}

// Out-of-range values go to the nearer end, so 1.5 becomes 1 and -0.2 becomes 0; NaN and both
// infinities become 0, which means no damping.
float ClampDamping(float damping, const char* which, const GameObject& object) {
    if (std::isfinite(damping) && damping >= 0.0f && damping <= 1.0f) return damping;
    const float clamped = std::isfinite(damping) ? std::clamp(damping, 0.0f, 1.0f) : 0.0f;
    Log::Warning(std::string("The ") + which + " damping of '" + object.Name() + "' must be within 0-1; " +
                 std::to_string(damping) + " becomes " + std::to_string(clamped));
    return clamped;
}

}  // namespace

// Velocity, pending sums and _physics keep their defaults, so a copy starts at rest and outside
// the world. Copying _physics would make the copy's destructor remove a body that had not been
// added.
RigidBody::RigidBody(const RigidBody& other)
    : Component(other),
      _mass(other._mass),
      _isKinematic(other._isKinematic),
      _useGravity(other._useGravity),
      _linearDamping(other._linearDamping),
      _angularDamping(other._angularDamping) {}

RigidBody::~RigidBody() { LeaveWorld(); }

std::unique_ptr<Component> RigidBody::Clone() const { return std::make_unique<RigidBody>(*this); }

void RigidBody::SetMass(float mass) {
    // The negated comparison also catches NaN, which a plain mass <= 0 test would let through.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Error("The mass of '" + GetGameObject().Name() + "' must be above zero; " + std::to_string(mass) +
                   " ignored, it stays " + std::to_string(_mass));
        return;
    }
    _mass = mass;
    ++_settingsVersion;
}

void RigidBody::SetKinematic(bool kinematic) {
    // Setting the same value again leaves the version alone and so causes no rebuild.
    if (_isKinematic == kinematic) return;
    _isKinematic = kinematic;
    ++_settingsVersion;
}

void RigidBody::SetUseGravity(bool useGravity) { _useGravity = useGravity; }

void RigidBody::SetLinearDamping(float damping) {
    _linearDamping = ClampDamping(damping, "linear", GetGameObject());
}

void RigidBody::SetAngularDamping(float damping) {
    _angularDamping = ClampDamping(damping, "angular", GetGameObject());
}

void RigidBody::SetVelocity(const glm::vec3& velocity) {
    if (!Usable(velocity, "velocity", GetGameObject())) return;
    _velocity = velocity;
    _velocitySetByCode = true;
}

void RigidBody::SetAngularVelocity(const glm::vec3& angularVelocity) {
    if (!Usable(angularVelocity, "angular velocity", GetGameObject())) return;
    _angularVelocity = angularVelocity;
    _velocitySetByCode = true;
}

// For an object at (0, 2, 0) turned 90 degrees about z, a local centre of (1, 0, 0) gives (0, 3,
// 0).
glm::vec3 RigidBody::WorldCenterOfMass() const {
    const Transform& transform = GetTransform();
    return transform.Position() + transform.Rotation() * _centerOfMass;
}

void RigidBody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (_isKinematic || !Usable(force, "force", GetGameObject())) return;
    switch (mode) {
        case ForceMode::Force: _pendingForce += force; break;
        case ForceMode::Impulse: _pendingImpulse += force; break;
        // Stored as an impulse using the mass at the time of the call: a change of 3 m/s on 2 kg
        // adds 6.
        case ForceMode::VelocityChange: _pendingImpulse += force * _mass; break;
    }
}

void RigidBody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    if (_isKinematic || !Usable(force, "force", GetGameObject()) ||
        !Usable(worldPoint, "point of a force", GetGameObject())) {
        return;
    }
    // The turning part is lever x force: a lever of (1, 0, 0) and a force of (0, 2, 0) give (0, 0,
    // 2). A force along the lever adds no spin.
    const glm::vec3 lever = worldPoint - WorldCenterOfMass();
    switch (mode) {
        case ForceMode::Force:
            _pendingForce += force;
            _pendingTorque += glm::cross(lever, force);
            break;
        case ForceMode::Impulse:
            _pendingImpulse += force;
            _pendingAngularImpulse += glm::cross(lever, force);
            break;
        case ForceMode::VelocityChange:
            _pendingImpulse += force * _mass;
            _pendingAngularImpulse += glm::cross(lever, force * _mass);
            break;
    }
}

void RigidBody::OnEnable() { PhysicsWorld::Of(GetWorld()).Add(*this); }

void RigidBody::OnDisable() { LeaveWorld(); }

// Can run twice, as when a disabled body is destroyed: the null pointer then skips Remove.
void RigidBody::LeaveWorld() {
    if (_physics) _physics->Remove(*this);
    _physics = nullptr;
    ClearMotion();
}

void RigidBody::ClearMotion() {
    _velocity = glm::vec3(0.0f);
    _angularVelocity = glm::vec3(0.0f);
    _velocitySetByCode = false;
    ClearPendingForces();
}

void RigidBody::ClearPendingForces() {
    _pendingForce = glm::vec3(0.0f);
    _pendingTorque = glm::vec3(0.0f);
    _pendingImpulse = glm::vec3(0.0f);
    _pendingAngularImpulse = glm::vec3(0.0f);
}

}  // namespace Engine
