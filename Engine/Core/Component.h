#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Core/Collision.h"
#include "Engine/Reactive/Subscription.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Routines/RoutineScheduler.h"

namespace Engine {

class CloneMap;
class GameObject;
class Transform;
class World;

// A piece of behaviour on a GameObject. The world calls it back through its life:
//   OnCreate       once, when the object first comes into play (for a newly built scene, every
//                  creation callback runs before any start callback)
//   OnEnable       each time it becomes active and enabled
//   OnStart        once, before its first frame
//   OnFixedUpdate  once per physics step
//   OnUpdate       once per frame;  OnLateUpdate  after the frame's updates and routines
//   OnCollisionEnter / OnTriggerEnter  on physics contacts, once the physics step is over
//   OnApplicationPause / OnApplicationFocus  when the app goes to the background and back, or
//                  loses and regains the focus (only running components hear them)
//   OnDisable      each time it stops being active and enabled
//   OnDestroy      once, when it is destroyed (only if it was created)
// Deactivating the object also stops the routines running on the component; disabling just
// the component (SetEnabled(false)) stops its callbacks but lets its routines run on.
class Component {
public:
    virtual ~Component();

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    World& GetWorld() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // The object is active in the hierarchy and the component is enabled.
    bool IsActiveAndEnabled() const { return _isLive; }

    // Starts a routine on this component: its first step runs now, up to its first wait.
    // The routine stops with the component. Starting one on an inactive component is refused.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Keeps a subscription until the component is destroyed.
    void DisposeOnDestroy(Subscription subscription) { _subscriptions.Add(std::move(subscription)); }

    // Templates are copied by copying their components. A component that can live on a
    // template returns a copy of itself here (usually `return std::make_unique<T>(*this);`),
    // and points references to objects of the template at the copies in OnCloned.
    virtual std::unique_ptr<Component> Clone() const;
    virtual void OnCloned(const CloneMap& map);

protected:
    Component() = default;
    // Copies the designer-set state only (the enabled flag); run-time state starts fresh.
    Component(const Component& other) : _enabled(other._enabled) {}
    Component& operator=(const Component&) = delete;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(GameObject&) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class World;
    friend class GameObject;

    // The world's lists of running components: every one, and those of each per-frame callback.
    enum RunList { AllRunning, FixedUpdates, Updates, LateUpdates, RunListCount };

    // The per-frame callbacks. One that a component does not override says so the first time
    // the world calls it, and the world leaves the component out of that callback from then on,
    // so a scene of many components pays each frame only for those with something to do. They
    // are private here so that no override can call these defaults.
    virtual void OnFixedUpdate() { _unusedCallbacks |= 1u << FixedUpdates; }
    virtual void OnUpdate() { _unusedCallbacks |= 1u << Updates; }
    virtual void OnLateUpdate() { _unusedCallbacks |= 1u << LateUpdates; }

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _isLive = false;  // OnEnable ran and OnDisable has not
    bool _started = false;
    bool _startQueued = false;
    std::uint8_t _unusedCallbacks = 0;                        // one bit per RunList
    std::array<int, RunListCount> _runPlace{-1, -1, -1, -1};  // place in each list, or -1
    RoutineOwner _routines;
    SubscriptionList _subscriptions;
};

}  // namespace Engine
