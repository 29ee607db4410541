/*
 * Runs the physics step over the components that have joined the world. Joining, leaving and
 * collider changes mark the entries out of date, and the next step settles which entries are
 * needed, prepares each one, advances Bullet, reads the results back and gathers the contacts that
 * began. One vector owns the entries while two maps and the Bullet objects point to them, so
 * creation and removal must keep these together. Entries hold plain pointers to components, so a
 * component must leave the world before it is destroyed.
 */
#include "Engine/Physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Engine/Core/Collision.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Engine/Physics/BulletScene.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/ContactRules.h"
#include "Engine/Physics/ContactTracker.h"
#include "Engine/Physics/EntryShapes.h"
#include "Engine/Physics/EntrySync.h"
#include "Engine/Physics/LayerMatrix.h"
#include "Engine/Physics/PhysicsEntry.h"
#include "Engine/Physics/RigidBody.h"

namespace Engine {

namespace {

// A contact that began in a step, kept apart from the entries so that the callbacks may add
// and remove bodies while the world tells the contacts.
Contact MakeContact(const ContactSample& sample) {
    Contact event;
    event.isTrigger = sample.a->IsTrigger() || sample.b->IsTrigger();
    event.a = sample.a->object;
    event.b = sample.b->object;
    // This can differ from the object named above: a trigger on a body names the body's object but
    // is filtered by the layer of its own.
    event.layerA = &sample.a->LayerObject();
    event.layerB = &sample.b->LayerObject();
    // Points at heights 0 and -0.02 give a contact at -0.01.
    event.point = 0.5f * (sample.pointOnA + sample.pointOnB);
    event.normalOnB = sample.normalOnB;
    event.velocityA = EntrySync::ContactVelocity(*sample.a);
    event.velocityB = EntrySync::ContactVelocity(*sample.b);
    return event;
}

}  // namespace

struct PhysicsWorld::Impl {
    // The scene is built from the layer table, so the table has to be declared before it.
    Impl() : scene(layers) {}

    void RefreshEntries();
    RigidBody* OwnerOf(const Collider& collider) const;
    PhysicsEntry& CreateEntry(EntryKind kind, GameObject& object);
    void RemoveEntry(PhysicsEntry& entry);
    void Prepare(PhysicsEntry& entry);
    void CollectBeganContacts(std::vector<Contact>& began);

    LayerMatrix layers;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    BulletScene scene;
    // Components in the world, in the order they joined.
    std::vector<RigidBody*> bodies;
    std::vector<Collider*> colliders;
    // What they were built into, in the order it was made.
    std::vector<std::unique_ptr<PhysicsEntry>> entries;
    std::unordered_map<const RigidBody*, PhysicsEntry*> bodyEntries;
    std::unordered_map<const Collider*, PhysicsEntry*> colliderEntries;
    bool entriesOutOfDate = false;
    std::uint64_t nextEntryId = 1;
    ContactTracker contacts;
    std::vector<ContactSample> samples;  // kept to save allocations
};

// ---- Which entries the components make ----

RigidBody* PhysicsWorld::Impl::OwnerOf(const Collider& collider) const {
    // Starts at the collider's own object and climbs. A body without an entry is passed over, so
    // one that is not in the world does not stop the search from reaching another above it.
    for (const Transform* transform = &collider.GetTransform(); transform; transform = transform->Parent()) {
        RigidBody* body = transform->Owner().GetComponent<RigidBody>();
        if (body && bodyEntries.count(body) != 0) return body;
    }
    return nullptr;
}

PhysicsEntry& PhysicsWorld::Impl::CreateEntry(EntryKind kind, GameObject& object) {
    // Each entry is allocated on its own, so its address holds when the vector grows; the maps and
    // Bullet user pointers rely on that.
    entries.push_back(std::make_unique<PhysicsEntry>(nextEntryId++, kind, object));
    return *entries.back();
}

void PhysicsWorld::Impl::RemoveEntry(PhysicsEntry& entry) {
    // The entry leaves the scene and its map first, because the last line destroys it and its
    // Bullet object. The reference passed in is dangling afterwards.
    scene.Remove(entry);
    if (entry.IsBody()) {
        bodyEntries.erase(entry.body);
    } else {
        colliderEntries.erase(entry.collider);
    }
    std::erase_if(entries, [&entry](const auto& owned) { return owned.get() == &entry; });
}

// One entry per body with its solid colliders, one per trigger, one per solid collider
// without a body.
void PhysicsWorld::Impl::RefreshEntries() {
    if (!entriesOutOfDate) return;
    entriesOutOfDate = false;

    // Bodies get their entries before the search for owners below, since OwnerOf only accepts a
    // body that has one.
    for (RigidBody* body : bodies) {
        if (bodyEntries.count(body) != 0) continue;
        PhysicsEntry& entry = CreateEntry(EntryKind::Body, body->GetGameObject());
        entry.body = body;
        bodyEntries[body] = &entry;
    }

    std::vector<RigidBody*> owners;
    std::unordered_map<const RigidBody*, std::vector<Collider*>> solidColliders;
    for (Collider* collider : colliders) {
        // Filled in the order of the colliders, so the last loop can find an owner by the same
        // index.
        owners.push_back(OwnerOf(*collider));
        if (owners.back() && !collider->IsTrigger()) solidColliders[owners.back()].push_back(collider);
    }

    for (RigidBody* body : bodies) {
        PhysicsEntry& entry = *bodyEntries.at(body);
        // A body with no solid colliders gets an empty list here, so losing its last one is
        // noticed too. Both lists follow the order of joining, so an unchanged set compares equal.
        std::vector<Collider*>& wanted = solidColliders[body];
        if (entry.colliders != wanted) {
            entry.colliders = std::move(wanted);
            entry.shapeOutOfDate = true;
        }
    }

    for (std::size_t i = 0; i < colliders.size(); ++i) {
        Collider& collider = *colliders[i];
        RigidBody* owner = owners[i];
        // A solid collider with a body is part of the body's entry.
        const bool wanted = collider.IsTrigger() || !owner;
        const EntryKind kind = collider.IsTrigger() ? EntryKind::Trigger : EntryKind::Static;
        RigidBody* entryBody = kind == EntryKind::Trigger ? owner : nullptr;

        auto found = colliderEntries.find(&collider);
        if (found != colliderEntries.end()) {
            const PhysicsEntry& existing = *found->second;
            // Kind is fixed for an entry's life, so a change of kind or body needs a new entry.
            // Its new id also makes contacts that continue count as new ones.
            if (wanted && existing.kind == kind && existing.body == entryBody) continue;
            RemoveEntry(*found->second);
        }
        if (!wanted) continue;
        PhysicsEntry& entry = CreateEntry(kind, entryBody ? entryBody->GetGameObject() : collider.GetGameObject());
        entry.collider = &collider;
        entry.body = entryBody;
        colliderEntries[&collider] = &entry;
    }
}

// ---- The step ----

void PhysicsWorld::Impl::Prepare(PhysicsEntry& entry) {
    // Kept in a variable because building the shape clears the signs that it was out of date.
    const bool rebuild = EntryShapeOutOfDate(entry);
    if (rebuild || EntrySync::SettingsOutOfDate(entry) || !entry.inScene) {
        scene.Remove(entry);
        if (rebuild) BuildEntryShape(entry);
        // Asked again after the build, because rebuilding a body resets its settings version and
        // so calls for its mass and inertia to be applied anew.
        if (EntrySync::SettingsOutOfDate(entry)) EntrySync::ApplySettings(entry);
        scene.Add(entry);
    }
    EntrySync::PushBeforeStep(entry, gravity);
}

void PhysicsWorld::Impl::CollectBeganContacts(std::vector<Contact>& began) {
    samples.clear();
    scene.CollectContacts(samples);

    // The deepest sample of each pair, in the order the pairs first appear.
    std::vector<ContactSample> pairs;
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::size_t> pairIndex;
    for (const ContactSample& sample : samples) {
        // A pair ruled out here is not observed below, so the tracker takes it as separated and
        // can begin it again once the rules allow it.
        if (!CanTouch(*sample.a, *sample.b, layers)) continue;
        // Ids 7 and 3 give the key (3, 7) whichever comes first, so all samples of a pair meet in
        // one place.
        const auto key = std::minmax(sample.a->id, sample.b->id);
        const auto [found, added] = pairIndex.emplace(key, pairs.size());
        if (added) {
            pairs.push_back(sample);
        } else if (sample.distance < pairs[found->second].distance) {
            // Negative distances are overlaps, so of 0.01 and -0.002 the second is kept.
            pairs[found->second] = sample;
        }
    }

    for (const ContactSample& pair : pairs) {
        if (contacts.Observe(pair.a->id, pair.b->id, pair.distance)) began.push_back(MakeContact(pair));
    }
    // Must follow the whole loop: it makes the pairs observed in this step the touching ones for
    // the next.
    contacts.EndStep();
}

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld(World&) : _impl(std::make_unique<Impl>()) {}

PhysicsWorld& PhysicsWorld::Of(World& world) { return world.System<PhysicsWorld>(); }

PhysicsWorld::~PhysicsWorld() {
    // Components may outlive the world, and a null pointer tells them they are no longer in it.
    for (RigidBody* body : _impl->bodies) body->_physics = nullptr;
    for (Collider* collider : _impl->colliders) collider->_physics = nullptr;
    // Takes the Bullet objects out of the scene while both still exist.
    for (auto& entry : _impl->entries) _impl->scene.Remove(*entry);
}

glm::vec3 PhysicsWorld::Gravity() const { return _impl->gravity; }

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    // Infinity is refused along with NaN, since gravity is handed to the dynamic bodies at every
    // step.
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z)) {
        Log::Error("A gravity that is not a number was ignored");
        return;
    }
    _impl->gravity = gravity;
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) { _impl->layers.Set(a, b, collide); }

bool PhysicsWorld::LayersCollide(int a, int b) const { return _impl->layers.Collide(a, b); }

bool PhysicsWorld::StillInContact(const Contact& contact) const {
    // Looks at the layers as they are now and not at distance, so a layer changed since the
    // contact was gathered counts. Both layer objects must still exist.
    return _impl->layers.Collide(contact.layerA->Layer(), contact.layerB->Layer());
}

void PhysicsWorld::PhysicsStep(float fixedDeltaTime, std::vector<Contact>& began) {
    // The negated comparison also catches NaN, for which every ordering test is false.
    if (!(fixedDeltaTime > 0.0f) || !std::isfinite(fixedDeltaTime)) {
        Log::Error("A physics step of " + std::to_string(fixedDeltaTime) + " s was skipped: it must be above zero");
        return;
    }
    Impl& impl = *_impl;
    impl.RefreshEntries();
    // Pairs left in the tracker by this early return cannot match later entries, because ids are
    // not reused.
    if (impl.entries.empty()) return;
    for (auto& entry : impl.entries) impl.Prepare(*entry);
    impl.scene.Step(fixedDeltaTime);
    for (auto& entry : impl.entries) EntrySync::PullAfterStep(*entry);
    impl.CollectBeganContacts(began);
}

void PhysicsWorld::Add(RigidBody& body) {
    // Adding twice would list the body twice, so a repeated call does nothing.
    if (body._physics == this) return;
    body._physics = this;
    _impl->bodies.push_back(&body);
    _impl->entriesOutOfDate = true;
}

void PhysicsWorld::Remove(RigidBody& body) {
    Impl& impl = *_impl;
    std::erase(impl.bodies, &body);
    body._physics = nullptr;
    // Its triggers move to another body or become static at the next step.
    std::vector<PhysicsEntry*> gone;
    // Collected first, because RemoveEntry erases from the vector this loop walks.
    for (auto& entry : impl.entries) {
        if (entry->body == &body) gone.push_back(entry.get());
    }
    for (PhysicsEntry* entry : gone) impl.RemoveEntry(*entry);
    // Solid colliders that belonged to the body need another owner or a static entry of their own.
    impl.entriesOutOfDate = true;
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider._physics == this) return;
    collider._physics = this;
    _impl->colliders.push_back(&collider);
    _impl->entriesOutOfDate = true;
}

void PhysicsWorld::Remove(Collider& collider) {
    Impl& impl = *_impl;
    std::erase(impl.colliders, &collider);
    collider._physics = nullptr;
    auto found = impl.colliderEntries.find(&collider);
    // Only triggers and solid colliders without a body have an entry here; one that is part of a
    // body is handled below.
    if (found != impl.colliderEntries.end()) impl.RemoveEntry(*found->second);
    for (auto& [body, entry] : impl.bodyEntries) {
        // The flag also keeps the next check from reading the removed collider through the list
        // the shape was built from.
        if (std::erase(entry->colliders, &collider) > 0) entry->shapeOutOfDate = true;
    }
    impl.entriesOutOfDate = true;
}

// A new trigger flag can change which entries are needed; the shape and centre are noticed through
// the collider's version.
void PhysicsWorld::ColliderChanged(Collider&) { _impl->entriesOutOfDate = true; }

}  // namespace Engine
