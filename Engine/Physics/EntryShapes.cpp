/*
 * Turns the colliders of an entry into Bullet shapes and, on the first build, makes the Bullet
 * object that carries them. Colliders are first placed in world space, then either used alone or
 * moved into the frame of their body around a common centre of mass. Each build records the
 * version and scale of the colliders it used, and the out-of-date test compares those records with
 * the present values. A rebuild keeps the Bullet object and replaces its shapes.
 */
#include "Engine/Physics/EntryShapes.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <glm/gtc/matrix_access.hpp>
#include <glm/mat3x3.hpp>

#include "Engine/Core/GameObject.h"
#include "Engine/Physics/BulletMath.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsEntry.h"

namespace Engine {

namespace {

// Bullet cannot take a flat shape; this is the thinnest it gets.
constexpr float MinimumExtent = 0.0005f;
// Inertia per kilogram of a ball of radius 0.5, for a body without colliders.
constexpr float BodilessInertia = 0.4f * 0.5f * 0.5f;

// A collider as it stands in the world now.
struct PlacedCollider {
    const Collider* collider;
    glm::vec3 scale;
    ColliderGeometry geometry;
    glm::vec3 position;  // world
    glm::quat rotation;  // world
};

PlacedCollider Place(const Collider& collider) {
    const Transform& transform = collider.GetTransform();
    PlacedCollider placed{&collider, transform.LossyScale(), {}, transform.TransformPoint(collider.Center()),
                          transform.Rotation()};
    placed.geometry = collider.Geometry(placed.scale);
    return placed;
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderGeometry& geometry) {
    switch (geometry.shape) {
        case ColliderGeometry::Shape::Box:
            return std::make_unique<btBoxShape>(ToBullet(glm::max(geometry.halfExtents, glm::vec3(MinimumExtent))));
        case ColliderGeometry::Shape::Sphere:
            return std::make_unique<btSphereShape>(std::max(geometry.radius, MinimumExtent));
        case ColliderGeometry::Shape::Capsule: {
            const float radius = std::max(geometry.radius, MinimumExtent);
            // Bullet measures a capsule between the centres of its caps, so a full height of 2
            // with radius 0.5 becomes 1. A height under two radii becomes 0, which is a ball.
            return std::make_unique<btCapsuleShape>(radius, std::max(geometry.height - 2.0f * radius, 0.0f));
        }
    }
    return nullptr;
}

// The recorded pointers are read by EntryShapeOutOfDate, so a collider that leaves must have the
// entry marked out of date: the check then returns before it reaches them.
void Remember(PhysicsEntry& entry, const std::vector<PlacedCollider>& placed) {
    entry.builtFrom.clear();
    for (const PlacedCollider& part : placed) {
        entry.builtFrom.push_back({part.collider, part.collider->Version(), part.scale});
    }
    entry.shapeOutOfDate = false;
}

void BuildSingleCollider(PhysicsEntry& entry) {
    const PlacedCollider placed = Place(*entry.collider);
    std::unique_ptr<btCollisionShape> shape = MakeShape(placed.geometry);
    if (!entry.bulletObject) {
        auto object = std::make_unique<btCollisionObject>();
        // A trigger with a body is moved along with it and so is kinematic; without one it is
        // static, like a solid collider.
        int flags = entry.IsTrigger() && entry.body ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                    : btCollisionObject::CF_STATIC_OBJECT;
        if (entry.IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        object->setCollisionFlags(flags);
        object->setUserPointer(&entry);
        object->forceActivationState(DISABLE_DEACTIVATION);
        entry.bulletObject = std::move(object);
    }
    // The object switches to the new shape before the old one is freed below, so it is not left
    // pointing at a destroyed shape.
    entry.bulletObject->setCollisionShape(shape.get());
    entry.bulletObject->setWorldTransform(ToBullet(placed.position, placed.rotation));
    entry.shapes.clear();
    entry.shapes.push_back(std::move(shape));
    Remember(entry, {placed});
}

// Inertia per kilogram about the centre of mass, of a part with this share of the mass.
glm::mat3 PartInertia(const btCollisionShape& shape, float massShare, const glm::quat& rotation,
                      const glm::vec3& offset) {
    btVector3 principal;
    // The shares of a body add up to 1, so the sum of these results is the inertia of one
    // kilogram.
    shape.calculateLocalInertia(massShare, principal);
    const glm::mat3 turn = glm::mat3_cast(rotation);
    glm::mat3 diagonal(0.0f);
    diagonal[0][0] = principal.x();
    diagonal[1][1] = principal.y();
    diagonal[2][2] = principal.z();
    // Moves the inertia from the part's own centre to the body's. A share of 0.5 at offset (1, 0,
    // 0) adds 0.5 about Y and Z and nothing about X.
    const glm::mat3 parallelAxis =
        massShare * (glm::dot(offset, offset) * glm::mat3(1.0f) - glm::outerProduct(offset, offset));
    return turn * diagonal * glm::transpose(turn) + parallelAxis;
}

// Works in the object's rotated frame without scale, because the geometry and world positions of
// the colliders already include it.
void BuildBody(PhysicsEntry& entry) {
    const Transform& transform = entry.object->GetTransform();
    const glm::vec3 position = transform.Position();
    const glm::quat rotation = transform.Rotation();
    const glm::quat toLocal = glm::inverse(rotation);

    std::vector<PlacedCollider> placed;
    for (const Collider* collider : entry.colliders) placed.push_back(Place(*collider));

    // Centre of mass: the middle of the parts by volume (by count when they have none).
    std::vector<float> shares;
    float totalVolume = 0.0f;
    for (const PlacedCollider& part : placed) totalVolume += part.geometry.Volume();
    glm::vec3 centerOfMass(0.0f);
    for (const PlacedCollider& part : placed) {
        // Volumes of 1 and 3 give shares of 0.25 and 0.75; with the parts at x = 0 and x = 4 the
        // centre lands at x = 3.
        const float share = totalVolume > 0.0f ? part.geometry.Volume() / totalVolume
                                               : 1.0f / static_cast<float>(placed.size());
        shares.push_back(share);
        centerOfMass += share * (toLocal * (part.position - position));
    }

    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    glm::mat3 inertia(0.0f);
    if (placed.empty()) {
        shapes.push_back(std::make_unique<btEmptyShape>());
        inertia = glm::mat3(BodilessInertia);
    } else {
        auto compound = std::make_unique<btCompoundShape>();
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const glm::vec3 offset = toLocal * (placed[i].position - position) - centerOfMass;
            const glm::quat turn = toLocal * placed[i].rotation;
            std::unique_ptr<btCollisionShape> child = MakeShape(placed[i].geometry);
            // The compound keeps plain pointers to its children, so they must live as long as it
            // does; the shapes list owns them.
            compound->addChildShape(ToBullet(offset, turn), child.get());
            inertia += PartInertia(*child, shares[i], turn, offset);
            shapes.push_back(std::move(child));
        }
        shapes.push_back(std::move(compound));
    }
    // The compound, or the empty shape, was pushed last and is the one the body uses.
    btCollisionShape* shape = shapes.back().get();

    if (!entry.bulletObject) {
        // Mass and inertia of 1 make the body dynamic until ApplySettings puts in the real values.
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape, btVector3(1.0f, 1.0f, 1.0f));
        auto body = std::make_unique<btRigidBody>(info);
        body->setUserPointer(&entry);
        body->forceActivationState(DISABLE_DEACTIVATION);
        // Keeps Bullet from writing the scene's gravity into the body when it is added; PushBody
        // sets gravity for each body instead.
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        entry.bulletObject = std::move(body);
    }
    auto& body = static_cast<btRigidBody&>(*entry.bulletObject);
    body.setCollisionShape(shape);
    const btTransform pose = ToBullet(position + rotation * centerOfMass, rotation);
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);

    entry.shapes = std::move(shapes);
    entry.centerOfMass = centerOfMass;
    // Bullet takes inertia as three moments along the body's axes, so only the diagonal is kept.
    entry.unitInertia = glm::vec3(inertia[0][0], inertia[1][1], inertia[2][2]);
    entry.lastPosition = position;
    entry.lastRotation = rotation;
    entry.settingsVersion = -1;  // the mass goes with the new inertia
    Remember(entry, placed);
}

}  // namespace

void BuildEntryShape(PhysicsEntry& entry) {
    if (entry.IsBody()) {
        BuildBody(entry);
    } else {
        BuildSingleCollider(entry);
    }
}

bool EntryShapeOutOfDate(const PhysicsEntry& entry) {
    if (entry.shapeOutOfDate) return true;
    for (const PhysicsEntry::BuiltFrom& built : entry.builtFrom) {
        if (built.collider->Version() != built.version) return true;
        // Scale is not part of the collider's version, so it needs a test of its own.
        if (built.collider->GetTransform().LossyScale() != built.scale) return true;
    }
    return false;
}

}  // namespace Engine
