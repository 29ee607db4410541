/*
 * Wraps a Bullet world whose objects point back to their physics entries through the user pointer.
 * Entries are added, the world is stepped, and the contacts left by that step are then read out as
 * samples. One layer matrix, held by pointer, answers the pair tests both in the broadphase and in
 * the dispatcher, so it must outlive the scene. Entries are not owned here, and each one's inScene
 * flag records whether Bullet holds its object.
 */
#include "Engine/Physics/BulletScene.h"

#include <btBulletDynamicsCommon.h>

#include "Engine/Physics/BulletMath.h"
#include "Engine/Physics/ContactRules.h"
#include "Engine/Physics/LayerMatrix.h"
#include "Engine/Physics/PhysicsEntry.h"

namespace Engine {

namespace {

// Room for this many manifolds and collision algorithms before Bullet falls back to the heap;
// a scene of this game has a few dozen bodies.
constexpr int PoolSize = 512;

// The cast is unchecked: a user pointer set on an object in this world must point to a
// PhysicsEntry.
const PhysicsEntry* EntryOf(const btCollisionObject* object) {
    return object ? static_cast<const PhysicsEntry*>(object->getUserPointer()) : nullptr;
}

// An object without an entry touches nothing.
bool Allowed(const btCollisionObject* a, const btCollisionObject* b, const LayerMatrix& layers) {
    const PhysicsEntry* entryA = EntryOf(a);
    const PhysicsEntry* entryB = EntryOf(b);
    return entryA && entryB && CanTouch(*entryA, *entryB, layers);
}

// Decides which overlapping pairs Bullet keeps (in place of its group and mask test).
class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const LayerMatrix& layers) : _layers(&layers) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        // For collision objects, Bullet stores the object itself as the client object of its
        // broadphase proxy.
        return Allowed(static_cast<const btCollisionObject*>(proxy0->m_clientObject),
                       static_cast<const btCollisionObject*>(proxy1->m_clientObject), *_layers);
    }

private:
    const LayerMatrix* _layers;
};

// Checks pairs again at every step, as layers may have changed since the pair was made.
class FilteringDispatcher : public btCollisionDispatcher {
public:
    FilteringDispatcher(btCollisionConfiguration* configuration, const LayerMatrix& layers)
        : btCollisionDispatcher(configuration), _layers(&layers) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        // Bullet's own test runs first, so pairs it skips itself, such as two inactive objects,
        // stay skipped.
        return btCollisionDispatcher::needsCollision(a, b) && Allowed(a, b, *_layers);
    }
    bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override {
        return btCollisionDispatcher::needsResponse(a, b) && Allowed(a, b, *_layers);
    }

private:
    const LayerMatrix* _layers;
};

btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = PoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = PoolSize;
    return info;
}

}  // namespace

// Bullet's objects refer to each other by raw pointer, so they are kept together and live exactly
// as long as the scene.
struct BulletScene::Parts {
    explicit Parts(const LayerMatrix& layers)
        : configuration(PoolSizes()),
          dispatcher(&configuration, layers),
          pairFilter(layers),
          world(&dispatcher, &broadphase, &solver, &configuration) {
        // Set before any object can be added, so that no pair is made without the filter.
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
        world.setGravity(btVector3(0.0f, 0.0f, 0.0f));  // each body gets its own
    }

    // Member order matters: the world comes last, so it is built after the parts it uses and
    // destroyed before them.
    btDefaultCollisionConfiguration configuration;
    FilteringDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    PairFilter pairFilter;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
};

BulletScene::BulletScene(const LayerMatrix& layers) : _parts(std::make_unique<Parts>(layers)) {}

// Defined here because destroying the unique_ptr needs the complete Parts type.
BulletScene::~BulletScene() = default;

void BulletScene::Add(PhysicsEntry& entry) {
    // A repeated Add does nothing, so Bullet never gets the same object twice through the same
    // entry.
    if (entry.inScene) return;
    // The pair filter decides; group and mask let everything through to it.
    constexpr int everything = btBroadphaseProxy::AllFilter;
    if (entry.IsBody()) {
        // The cast relies on IsBody being true only for entries whose Bullet object is a rigid
        // body.
        _parts->world.addRigidBody(static_cast<btRigidBody*>(entry.bulletObject.get()), everything, everything);
    } else {
        _parts->world.addCollisionObject(entry.bulletObject.get(), everything, everything);
    }
    entry.inScene = true;
}

// Call this before the entry's Bullet object is destroyed, as the world keeps only a raw pointer
// to it.
void BulletScene::Remove(PhysicsEntry& entry) {
    if (!entry.inScene) return;
    if (entry.IsBody()) {
        _parts->world.removeRigidBody(static_cast<btRigidBody*>(entry.bulletObject.get()));
    } else {
        _parts->world.removeCollisionObject(entry.bulletObject.get());
    }
    entry.inScene = false;
}

// With a maximum of 0 substeps, Bullet takes the whole time as one variable step; a time of about
// zero simulates nothing.
void BulletScene::Step(float deltaTime) { _parts->world.stepSimulation(deltaTime, 0, deltaTime); }

// Samples are appended, and what the vector already holds is kept.
void BulletScene::CollectContacts(std::vector<ContactSample>& samples) const {
    btDispatcher& dispatcher = _parts->dispatcher;
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const int points = manifold->getNumContacts();
        // A manifold can exist while only the bounding boxes overlap; it then has no points.
        if (points == 0) continue;
        // The deepest point has the smallest signed distance: of 0.01, -0.03 and -0.02 the second
        // is chosen. On a tie the earlier point stays.
        int deepest = 0;
        for (int p = 1; p < points; ++p) {
            if (manifold->getContactPoint(p).getDistance() < manifold->getContactPoint(deepest).getDistance()) {
                deepest = p;
            }
        }
        const btManifoldPoint& point = manifold->getContactPoint(deepest);
        ContactSample sample;
        sample.a = static_cast<PhysicsEntry*>(manifold->getBody0()->getUserPointer());
        sample.b = static_cast<PhysicsEntry*>(manifold->getBody1()->getUserPointer());
        sample.pointOnA = ToGlm(point.getPositionWorldOnA());
        sample.pointOnB = ToGlm(point.getPositionWorldOnB());
        sample.normalOnB = ToGlm(point.m_normalWorldOnB);
        sample.distance = point.getDistance();
        if (sample.a && sample.b) samples.push_back(sample);
    }
}

}  // namespace Engine
