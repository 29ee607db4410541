/*
 * Carries poses, velocities, forces and settings between the components and their Bullet objects.
 * Before a step, transforms and requests made in code go to Bullet; after it, velocities go back
 * to the body's component and a dynamic body's pose to its transform. The entry remembers the pose
 * last exchanged, so a difference at the next step means that code moved the object. Settings that
 * are out of date must be applied before the push, because gravity and impulses work with the mass
 * they set.
 */
#include "Engine/Physics/EntrySync.h"

#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Log/Log.h"
#include "Engine/Physics/BulletMath.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsEntry.h"
#include "Engine/Physics/RigidBody.h"

namespace Engine {

namespace {

// Valid for body entries only, whose Bullet object was made as a btRigidBody.
btRigidBody& BulletBody(const PhysicsEntry& entry) { return static_cast<btRigidBody&>(*entry.bulletObject); }

// The Bullet pose of a body whose object stands at this pose.
btTransform BodyPose(const PhysicsEntry& entry, const glm::vec3& position, const glm::quat& rotation) {
    // Bullet places a body by its centre of mass: an unrotated object at (1, 0, 0) with its centre
    // at (0, 2, 0) gets the origin (1, 2, 0).
    return ToBullet(position + rotation * entry.centerOfMass, rotation);
}

bool IsFinite(const glm::vec3& position, const glm::quat& rotation) {
    return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z) &&
           std::isfinite(rotation.w) && std::isfinite(rotation.x) && std::isfinite(rotation.y) &&
           std::isfinite(rotation.z);
}

// A pose that is not a number would spoil the whole simulation: it is reported (once, until a
// good one comes back) and not taken.
bool CanTake(PhysicsEntry& entry, const glm::vec3& position, const glm::quat& rotation) {
    if (IsFinite(position, rotation)) {
        entry.badPoseReported = false;
        return true;
    }
    if (!entry.badPoseReported) {
        Log::Error("The transform of '" + entry.object->Name() +
                   "' is not a number; its physics keeps the last good pose");
    }
    entry.badPoseReported = true;
    return false;
}

// Runs at each step for static colliders too, which is how one moved by code takes its new place
// without a rebuild.
void PlaceCollider(PhysicsEntry& entry) {
    const Transform& transform = entry.collider->GetTransform();
    const glm::vec3 position = transform.TransformPoint(entry.collider->Center());
    const glm::quat rotation = transform.Rotation();
    if (CanTake(entry, position, rotation)) entry.bulletObject->setWorldTransform(ToBullet(position, rotation));
}

}  // namespace

void EntrySync::PushBody(PhysicsEntry& entry, const glm::vec3& gravity) {
    RigidBody& component = *entry.body;
    btRigidBody& body = BulletBody(entry);
    const Transform& transform = entry.object->GetTransform();
    const glm::vec3 position = transform.Position();
    const glm::quat rotation = transform.Rotation();
    component._centerOfMass = entry.centerOfMass;
    const bool poseUsable = CanTake(entry, position, rotation);

    if (component.IsKinematic()) {
        // Bullet takes the velocity from the move between the last pose and this one.
        if (poseUsable) body.setWorldTransform(BodyPose(entry, position, rotation));
        // A kinematic body gets its motion from its transform alone, so velocities and forces
        // given by code are dropped, not saved for a later switch to dynamic.
        component._velocitySetByCode = false;
        component.ClearPendingForces();
        return;
    }

    // A dynamic body's pose is written back after the step, mending a bad one.
    if (poseUsable && (position != entry.lastPosition || rotation != entry.lastRotation)) {
        const btTransform pose = BodyPose(entry, position, rotation);
        body.setWorldTransform(pose);
        // The interpolation pose moves along, so the jump is not taken for motion; the velocity
        // stays as it was.
        body.setInterpolationWorldTransform(pose);
        entry.lastPosition = position;
        entry.lastRotation = rotation;
    }
    body.setGravity(component.UseGravity() ? ToBullet(gravity) : btVector3(0.0f, 0.0f, 0.0f));
    body.setDamping(component.LinearDamping(), component.AngularDamping());
    // Bullet's own velocity stands unless code set another. This must come before the impulses,
    // which add to the velocity and would otherwise be overwritten.
    if (component._velocitySetByCode) {
        body.setLinearVelocity(ToBullet(component._velocity));
        body.setAngularVelocity(ToBullet(component._angularVelocity));
        component._velocitySetByCode = false;
    }
    body.updateInertiaTensor();  // the torques below need it for the current rotation
    body.applyCentralImpulse(ToBullet(component._pendingImpulse));
    body.applyTorqueImpulse(ToBullet(component._pendingAngularImpulse));
    // Forces wait for the step and act over its length, while impulses act at once: on 2 kg, an
    // impulse of 10 adds 5 m/s here, but a force of 10 over 0.02 s adds 0.1 m/s.
    body.applyCentralForce(ToBullet(component._pendingForce));
    body.applyTorque(ToBullet(component._pendingTorque));
    component.ClearPendingForces();
    // Includes the impulses just applied, but not this step's forces or gravity.
    entry.velocityBeforeStep = ToGlm(body.getLinearVelocity());
}

bool EntrySync::SettingsOutOfDate(const PhysicsEntry& entry) {
    return entry.IsBody() && entry.settingsVersion != entry.body->_settingsVersion;
}

void EntrySync::ApplySettings(PhysicsEntry& entry) {
    const RigidBody& component = *entry.body;
    btRigidBody& body = BulletBody(entry);
    // Clearing the flag first lets a body that was kinematic become dynamic again.
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (component.IsKinematic()) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        // Starts its velocity afresh from where it stands.
        body.setInterpolationWorldTransform(body.getWorldTransform());
    } else {
        // The stored inertia is for one kilogram, so 0.1 with a mass of 5 gives 0.5.
        body.setMassProps(component.Mass(), ToBullet(entry.unitInertia * component.Mass()));
    }
    // Must follow setMassProps, which marks a body of zero mass as static; the flags read before
    // it take that mark off and leave the body kinematic.
    body.setCollisionFlags(flags);
    body.updateInertiaTensor();
    entry.settingsVersion = component._settingsVersion;
}

void EntrySync::PushBeforeStep(PhysicsEntry& entry, const glm::vec3& gravity) {
    switch (entry.kind) {
        case EntryKind::Body: PushBody(entry, gravity); break;
        case EntryKind::Trigger:
        case EntryKind::Static: PlaceCollider(entry); break;
    }
}

void EntrySync::PullAfterStep(PhysicsEntry& entry) {
    if (!entry.IsBody()) return;
    RigidBody& component = *entry.body;
    const btRigidBody& body = BulletBody(entry);
    component._velocity = ToGlm(body.getLinearVelocity());
    component._angularVelocity = ToGlm(body.getAngularVelocity());
    // A kinematic body's transform is the source of its pose, so nothing is written back to it.
    if (component.IsKinematic()) return;

    const btTransform& pose = body.getWorldTransform();
    const glm::quat rotation = ToGlm(pose.getRotation());
    Transform& transform = entry.object->GetTransform();
    transform.SetRotation(rotation);
    // Reverses BodyPose: origin (1, 2, 0) less the centre (0, 2, 0) gives (1, 0, 0). The rotation
    // is set first because this line reads it back.
    transform.SetPosition(ToGlm(pose.getOrigin()) - transform.Rotation() * entry.centerOfMass);
    // What the transform reads back, so the next step can tell a move by code.
    entry.lastPosition = transform.Position();
    entry.lastRotation = transform.Rotation();
}

glm::vec3 EntrySync::ContactVelocity(const PhysicsEntry& entry) {
    if (entry.IsDynamicBody()) return entry.velocityBeforeStep;
    if (entry.IsKinematicBody()) return ToGlm(BulletBody(entry).getLinearVelocity());
    return glm::vec3(0.0f);
}

}  // namespace Engine
