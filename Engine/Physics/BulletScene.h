#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

namespace Engine {

class LayerMatrix;
struct PhysicsEntry;

// The deepest point of one Bullet contact manifold between two entries.
struct ContactSample {
    PhysicsEntry* a = nullptr;
    PhysicsEntry* b = nullptr;
    glm::vec3 pointOnA{0.0f};
    glm::vec3 pointOnB{0.0f};
    glm::vec3 normalOnB{0.0f};  // from b towards a
    float distance = 0.0f;      // below zero when they overlap
};

// The Bullet world the entries live in. Pairs are filtered by CanTouch (with the layers as
// they are at that moment) when Bullet makes them, when it runs the narrow phase and when it
// solves the contacts, so a pair that stops being allowed while it overlaps gets neither
// contact points nor a push.
class BulletScene {
public:
    explicit BulletScene(const LayerMatrix& layers);
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    void Add(PhysicsEntry& entry);
    void Remove(PhysicsEntry& entry);

    // Exactly one Bullet step of this length, no substeps.
    void Step(float deltaTime);

    // One sample per manifold that has contact points after the step, in Bullet's order.
    void CollectContacts(std::vector<ContactSample>& samples) const;

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
};

}  // namespace Engine
