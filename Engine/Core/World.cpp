/*
 * Runs the frame loop and moves objects and their components through their lifecycle.
 * RefreshActive() decides whether an object is in play and triggers the create, enable and disable
 * callbacks. Enabled components that have not started wait in _startQueue until RunStarts() starts
 * them and puts them on the run lists, which ForEachRunning() goes over for the per-frame
 * callbacks. Destroy() merely queues an object; EndFrame() has DestroyPending() take it down.
 * BeginFrame(), Update() and EndFrame() are to be called in that order.
 */
#include "Engine/Core/World.h"

#include <algorithm>
#include <string>

#include "Engine/Core/CloneMap.h"
#include "Engine/Log/Log.h"
#include "Engine/Storage/DataDirectory.h"

namespace Engine {

World::World() { SeedRandom(1); }

World::~World() {
    // Everything goes, kept objects included, with their disable and destroy callbacks; then the
    // systems, newest first.
    for (auto& object : _objects) object->_keepAcrossSceneLoads = false;
    UnloadSceneObjects();
    while (!_systems.empty()) _systems.pop_back();
}

void World::SeedRandom(std::uint32_t seed) {
    // Distinct, fixed offsets: the same seed always gives each purpose the same sequence.
    _gameplayRandom.Seed(seed);
    _effectsRandom.Seed(seed ^ 0x9E3779B9u);
    _frameworkRandom.Seed(seed ^ 0x85EBCA6Bu);
}

void World::SetDataFolder(std::filesystem::path folder) {
    // Whichever comes first settles the folder: a call here, or DataFolder() falling back to the
    // default. Settings() counts too, as it asks for DataFolder().
    if (_dataFolder) {
        Log::Warning("World.SetDataFolder: the data folder is in use already; it stays " + _dataFolder->string());
        return;
    }
    _dataFolder = DataDirectory::Create(std::move(folder));
}

const std::filesystem::path& World::DataFolder() {
    if (!_dataFolder) _dataFolder = DataDirectory::Path();
    return *_dataFolder;
}

SettingsStore& World::Settings() {
    if (!_settings) _settings = std::make_unique<SettingsStore>(DataFolder() / "settings.sqlite");
    return *_settings;
}

void World::WarnSystemExists(const char* typeName) {
    Log::Warning(std::string("The world already has a system of type ") + typeName + "; the new one was refused");
}

// ---- Objects ----

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* object = owned.get();
    _objects.push_back(std::move(owned));
    // Template membership comes from the parent and must be set before RefreshActive(), or a new
    // part of a template would come into play.
    object->_isTemplate = parent && parent->_isTemplate;
    if (_sceneBuildDepth > 0 && !object->_isTemplate) {
        object->_settingUp = true;
        _buildQueue.push_back(object);
    }
    // The local values are kept, so the new object sits at its parent's origin. Linking comes
    // before RefreshActive(), which reads the parent's state.
    if (parent) object->_transform.SetParent(&parent->_transform, false);
    RefreshActive(*object);
    return object;
}

GameObject* World::CreateTemplate(std::string name) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* object = owned.get();
    object->_isTemplate = true;
    _objects.push_back(std::move(owned));
    return object;
}

// Works in three passes: copy the tree, hand each copied component the map through OnCloned(),
// then release the objects into play. The lifecycle callbacks of the last pass therefore meet a
// complete copy.
GameObject* World::Clone(const GameObject& original, GameObject* parent) {
    CloneMap map;
    GameObject* copy = CloneTree(original, parent, map);
    // With the whole tree copied, each component can find its counterparts.
    std::vector<GameObject*> stack{copy};
    while (!stack.empty()) {
        GameObject* object = stack.back();
        stack.pop_back();
        for (auto& component : object->_components) component->OnCloned(map);
        for (Transform* child : object->_transform.Children()) stack.push_back(&child->Owner());
    }
    stack.push_back(copy);
    while (!stack.empty()) {
        GameObject* object = stack.back();
        stack.pop_back();
        // Replaces the flag that CloneTree() set. During a scene build the copy joins the build
        // queue and waits for EndSceneBuild(); otherwise the RefreshActive() below can bring it
        // into play at once.
        object->_settingUp = _sceneBuildDepth > 0 && !object->_isTemplate;
        if (object->_settingUp) _buildQueue.push_back(object);
        for (Transform* child : object->_transform.Children()) stack.push_back(&child->Owner());
    }
    RefreshActive(*copy);
    return copy;
}

GameObject* World::CloneTree(const GameObject& original, GameObject* parent, CloneMap& map) {
    auto owned = std::make_unique<GameObject>(*this, original._name);
    GameObject* copy = owned.get();
    _objects.push_back(std::move(owned));
    map.Add(&original, copy);
    copy->_settingUp = true;  // stays out of play until the whole tree is copied
    // The new parent decides, not the original: a template cloned without a parent becomes an
    // ordinary object.
    copy->_isTemplate = parent && parent->_isTemplate;
    copy->_activeSelf = original._activeSelf;
    copy->_layer = original._layer;
    const Transform& from = original._transform;
    copy->_transform.SetLocalPosition(from.LocalPosition());
    copy->_transform.SetLocalRotation(from.LocalRotation());
    copy->_transform.SetLocalScale(from.LocalScale());
    if (parent) copy->_transform.SetParent(&parent->_transform, false);
    for (const auto& component : original._components) {
        std::unique_ptr<Component> copied = component->Clone();
        if (!copied) continue;
        map.Add(component.get(), copied.get());
        copied->_gameObject = copy;
        copy->_components.push_back(std::move(copied));
        copy->_lookups.clear();
    }
    for (const Transform* child : from.Children()) CloneTree(child->Owner(), copy, map);
    return copy;
}

void World::Destroy(GameObject* object) {
    // Null and repeated requests are ignored, so an object is queued once. DestroyNow() sets the
    // same flag, so an object already taken down cannot be queued again.
    if (!object || object->_destroyRequested) return;
    object->_destroyRequested = true;
    _destroyQueue.push_back(object);
}

void World::KeepAcrossSceneLoads(GameObject* object) {
    if (object->_transform.Parent()) {
        Log::Warning("Only root objects can be kept across scene loads: '" + object->_name + "'");
        return;
    }
    object->_keepAcrossSceneLoads = true;
}

std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : _objects) {
        if (!object->_transform.Parent()) roots.push_back(object.get());
    }
    return roots;
}

GameObject* World::FindObject(std::string_view name) const {
    for (const auto& object : _objects) {
        if (object->_name == name && object->_activeInHierarchy) return object.get();
    }
    return nullptr;
}

// ---- Activation and the component lifecycle ----

void World::RefreshActive(GameObject& object) {
    const Transform* parent = object._transform.Parent();
    const bool parentActive = !parent || parent->Owner()._activeInHierarchy;
    const bool active = object._activeSelf && parentActive && !object._isTemplate && !object._settingUp &&
                        !object._destroyed;
    // Children depend on this object through _activeInHierarchy alone, so when that does not
    // change the walk can stop here.
    if (active == object._activeInHierarchy) return;
    // Written before the callbacks, so that they, and any nested RefreshActive(), already see the
    // new state.
    object._activeInHierarchy = active;

    // Indexes, not iterators: callbacks may add components.
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        Component& component = *object._components[i];
        if (active) {
            if (!object._activeInHierarchy) break;  // a callback deactivated the object again
            if (!component._created) CreateComponent(component);
            // OnCreate() may have deactivated the object or disabled the component, or a nested
            // refresh may have enabled it already, so the state is read afresh.
            if (object._activeInHierarchy && component._enabled && !component._isLive) EnableComponent(component);
        } else {
            if (component._isLive) DisableComponent(component);
            // Routines stop even on a component that was itself disabled while its object was
            // active.
            component.StopAllRoutines();
        }
    }
    const std::vector<Transform*> children = object._transform.Children();
    for (Transform* child : children) RefreshActive(child->Owner());
}

void World::AttachComponent(GameObject& object, Component& component) {
    component._gameObject = &object;
    if (!object._activeInHierarchy) return;
    CreateComponent(component);
    if (object._activeInHierarchy && component._enabled && !component._isLive) EnableComponent(component);
}

void World::CreateComponent(Component& component) {
    // Set first, so that a refresh triggered from inside OnCreate() does not create the component
    // twice.
    component._created = true;
    component.OnCreate();
}

void World::EnableComponent(Component& component) {
    component._isLive = true;
    component.OnEnable();
    if (!component._isLive) return;  // disabled itself
    if (!component._started) {
        // Disabling and enabling again before the start must not queue the component twice.
        if (!component._startQueued) {
            component._startQueued = true;
            _startQueue.push_back(&component);
        }
    } else if (!IsRunning(component)) {
        StartRunning(component);
    }
}

void World::DisableComponent(Component& component) {
    component._isLive = false;
    // Leaves the run lists but not the start queue; RunStarts() skips a queued component that is
    // no longer live.
    StopRunning(component);
    component.OnDisable();
}

void World::RunStarts() {
    // The queue may grow while it runs: a start callback can bring new objects into play.
    for (std::size_t i = 0; i < _startQueue.size(); ++i) {
        Component* component = _startQueue[i];
        component->_startQueued = false;
        if (!component->_isLive || component->_started) continue;  // starts once enabled again
        // Set before OnStart(): if that callback disables and re-enables the component,
        // EnableComponent() puts it straight on the run lists, and the IsRunning() check below
        // keeps it from being added again.
        component->_started = true;
        component->OnStart();
        if (component->_isLive && !IsRunning(*component)) StartRunning(*component);
    }
    _startQueue.clear();
}

// ---- The lists of running components ----

bool World::IsRunning(const Component& component) { return component._runPlace[Component::AllRunning] >= 0; }

void World::StartRunning(Component& component) {
    for (int list = 0; list < Component::RunListCount; ++list) {
        // Bit n set means that list n's callback is not used: with the value 4 (binary 100), list
        // 2 is skipped.
        if ((component._unusedCallbacks >> list) & 1u) continue;
        RunningList& running = _runLists[static_cast<std::size_t>(list)];
        component._runPlace[static_cast<std::size_t>(list)] = static_cast<int>(running.components.size());
        running.components.push_back(&component);
    }
}

void World::StopRunning(Component& component) {
    for (int list = 0; list < Component::RunListCount; ++list) LeaveRunList(list, component);
}

void World::LeaveRunList(int list, Component& component) {
    int& place = component._runPlace[static_cast<std::size_t>(list)];
    if (place < 0) return;
    RunningList& running = _runLists[static_cast<std::size_t>(list)];
    // Nulled rather than erased: erasing would shift the later entries, making their _runPlace
    // wrong and a pass in progress skip one.
    running.components[static_cast<std::size_t>(place)] = nullptr;
    ++running.gaps;
    place = -1;
}

template <class Callback>
void World::ForEachRunning(int list, Callback callback) {
    RunningList& running = _runLists[static_cast<std::size_t>(list)];
    // A counter, not a flag, because passes can nest: a callback may send an application event and
    // so start another pass.
    ++_passesInProgress;
    // Components that join during the pass wait for the next one.
    const std::size_t count = running.components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = running.components[i];
        if (!component) continue;
        callback(*component);
        // It has no such callback (the default said so): it is left out from now on.
        if ((component->_unusedCallbacks >> list) & 1u) LeaveRunList(list, *component);
    }
    --_passesInProgress;
    CloseGaps(list);
}

void World::CloseGaps(int list) {
    // Gaps cost a pass a glance each; closing them costs a walk over the list, so it waits until
    // they are a quarter of it, and for no pass to be going over it.
    RunningList& running = _runLists[static_cast<std::size_t>(list)];
    // With 100 entries, 25 gaps are left alone (100 <= 100), while 26 get the list closed up (104
    // > 100).
    if (_passesInProgress > 0 || running.gaps * 4 <= running.components.size()) return;
    std::erase(running.components, nullptr);
    for (std::size_t i = 0; i < running.components.size(); ++i) {
        running.components[i]->_runPlace[static_cast<std::size_t>(list)] = static_cast<int>(i);
    }
    running.gaps = 0;
}

// ---- Physics steps and their contacts ----

void World::PhysicsStep() {
    // Indexed because a callback may create a system through System(), which can reallocate
    // _systems.
    for (std::size_t i = 0; i < _systems.size(); ++i) {
        WorldSystem& system = *_systems[i].system;
        _contacts.clear();
        system.PhysicsStep(_clock.FixedDeltaTime(), _contacts);
        if (_contacts.empty()) continue;
        // The solver is done: contacts are told now, and a callback may change anything.
        const std::vector<Contact> began = std::move(_contacts);
        _contacts.clear();
        for (const Contact& contact : began) TellContact(system, contact);
    }
}

void World::TellContact(const WorldSystem& system, const Contact& contact) {
    // An earlier callback may have taken a side away or moved it to a layer that no longer
    // touches the other.
    if (!contact.a->ActiveInHierarchy() || !contact.b->ActiveInHierarchy()) return;
    if (!system.StillInContact(contact)) return;
    const auto tell = [](GameObject& receiver, auto&& callback) {
        for (std::size_t i = 0; i < receiver._components.size(); ++i) {
            Component& component = *receiver._components[i];
            if (component._isLive) callback(component);
        }
    };
    if (contact.isTrigger) {
        tell(*contact.a, [&](Component& component) { component.OnTriggerEnter(*contact.b); });
        tell(*contact.b, [&](Component& component) { component.OnTriggerEnter(*contact.a); });
        return;
    }
    // Each side gets its velocity relative to the other: with A at 5 and B at 2 along one axis, A
    // is told 3 and B is told -3. The normal changes sign likewise.
    const Collision onA{contact.b, contact.point, contact.normalOnB, contact.velocityA - contact.velocityB};
    const Collision onB{contact.a, contact.point, -contact.normalOnB, contact.velocityB - contact.velocityA};
    tell(*contact.a, [&](Component& component) { component.OnCollisionEnter(onA); });
    tell(*contact.b, [&](Component& component) { component.OnCollisionEnter(onB); });
}

// ---- Application events ----

void World::SendApplicationPause(bool paused) {
    // Components that are enabled but not yet started are not on this list and do not hear the
    // event.
    ForEachRunning(Component::AllRunning, [paused](Component& component) { component.OnApplicationPause(paused); });
}

void World::SendApplicationFocus(bool focused) {
    ForEachRunning(Component::AllRunning, [focused](Component& component) { component.OnApplicationFocus(focused); });
}

// ---- Destruction ----

void World::DestroyNow(GameObject& object) {
    // The destroy queue may hold both an object and its child. The child goes with its parent, and
    // its own entry then ends here.
    if (object._destroyed) return;
    object._destroyRequested = true;
    // Set before RefreshActive(), which then finds the object inactive and disables the live
    // components of the whole subtree while it is still linked.
    object._destroyed = true;
    if (object._activeInHierarchy) RefreshActive(object);
    // A copy, because each child's DestroyNow() erases it from this list. Children finish first,
    // so OnDestroy() runs from the leaves up.
    const std::vector<Transform*> children = object._transform.Children();
    for (Transform* child : children) DestroyNow(child->Owner());
    for (auto& component : object._components) {
        component->StopAllRoutines();
        if (component->_created) {
            component->_created = false;
            component->OnDestroy();
        }
        component->_subscriptions.DisposeAll();
        // The start queue holds bare pointers, so an entry left behind would dangle once the
        // object is freed.
        if (component->_startQueued) std::erase(_startQueue, component.get());
    }
    for (auto& entry : _systems) entry.system->ObjectDestroyed(object);
    if (Transform* parent = object._transform.Parent()) std::erase(parent->_children, &object._transform);
    object._transform._parent = nullptr;
    object._transform.Moved();
}

void World::DestroyPending() {
    if (_destroyQueue.empty()) return;
    auto queue = std::move(_destroyQueue);
    _destroyQueue.clear();
    for (GameObject* object : queue) DestroyNow(*object);
    // Objects that the callbacks above asked to destroy wait for the next frame's pass.
    std::erase_if(_objects, [](const auto& object) { return object->_destroyed; });
}

void World::UnloadSceneObjects() {
    // Gathered first, since the callbacks in DestroyNow() may create objects and so change
    // _objects during the walk.
    std::vector<GameObject*> roots;
    for (auto& object : _objects) {
        if (!object->_transform.Parent() && !object->_keepAcrossSceneLoads) roots.push_back(object.get());
    }
    for (GameObject* root : roots) DestroyNow(*root);
    // Must come before the objects are freed, as the test reads each queued object.
    std::erase_if(_destroyQueue, [](GameObject* object) { return object->_destroyed; });
    std::erase_if(_objects, [](const auto& object) { return object->_destroyed; });
    for (auto& entry : _systems) entry.system->SceneUnloaded();
}

// ---- Scene building ----

void World::BeginSceneBuild() { ++_sceneBuildDepth; }

void World::EndSceneBuild() {
    // Builds may nest; the outermost end releases the objects.
    if (--_sceneBuildDepth > 0) return;
    auto queue = std::move(_buildQueue);
    _buildQueue.clear();
    // The flags are all cleared before the first refresh; otherwise a root's walk would pass over
    // children still marked as being set up.
    for (GameObject* object : queue) object->_settingUp = false;
    // Creation order puts parents before children, so each tree comes into play from its root.
    for (GameObject* object : queue) RefreshActive(*object);
}

// ---- The frame ----

void World::BeginFrame(float unscaledDeltaTime) {
    _clock.BeginFrame(unscaledDeltaTime);
    _routines.BeginFrame();
}

void World::Update() {
    _input.Update(_clock.UnscaledTimeSinceStart());
    RunStarts();

    while (_clock.BeginPhysicsStep()) {
        // Components that came into play in the previous step start before their first
        // OnFixedUpdate().
        RunStarts();
        ForEachRunning(Component::FixedUpdates, [](Component& component) { component.OnFixedUpdate(); });
        _routines.ResumePhysicsStep();
        PhysicsStep();
    }
    _clock.EndPhysicsSteps();

    // Catches components brought in by the physics steps. One enabled for the first time during
    // OnUpdate() starts next frame, so it misses this frame's OnLateUpdate().
    RunStarts();
    ForEachRunning(Component::Updates, [](Component& component) { component.OnUpdate(); });
    _routines.ResumeFrame();
    for (std::size_t i = 0; i < _systems.size(); ++i) {
        _systems[i].system->Update(_clock.DeltaTime(), _clock.UnscaledDeltaTime());
    }
    ForEachRunning(Component::LateUpdates, [](Component& component) { component.OnLateUpdate(); });
}

void World::EndFrame() {
    // These routines can still use objects whose destruction was requested this frame, and what
    // they destroy themselves goes in the same frame.
    _routines.ResumeEndOfFrame();
    DestroyPending();
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i].system->EndOfFrame();
}

void World::RunFrame(float unscaledDeltaTime) {
    BeginFrame(unscaledDeltaTime);
    Update();
    EndFrame();
}

void World::RunFrames(int count, float frameTime) {
    for (int i = 0; i < count; ++i) RunFrame(frameTime);
}

}  // namespace Engine
