#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Routines/RoutineScheduler.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Time/Clock.h"
#include "Engine/Tween/TweenManager.h"

namespace Engine {

class CloneMap;
class PhysicsWorld;

// The running engine: it owns every object of the scene, the clock, the input system, the
// routines and tweens, and runs the frame loop. One world is current at a time (the most recently
// constructed one that still exists), which is the one Time, Tweens and input users see.
//
// One frame (RunFrame):
//   1. the clock advances; input events are processed
//   2. as many physics steps as the frame's time needs, each: per-physics-step callbacks,
//      routines waiting for the physics step, the physics world's step and its contacts
//   3. start callbacks due, per-frame callbacks, routines (next frame, timed, conditions),
//      tweens, late per-frame callbacks
//   4. rendering, then routines waiting for the end of the frame
//   5. destruction of the objects destroyed during the frame, and a requested scene load
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    // ---- Objects ----
    // A new object in play (or part of a template, when its parent is one).
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // A new inert template; objects created under it belong to it.
    GameObject* CreateTemplate(std::string name);
    // A copy of an object or template, with its children and components, under the parent.
    GameObject* Clone(const GameObject& original, GameObject* parent = nullptr);
    // Destroys the object and its children at the end of the frame.
    void Destroy(GameObject* object);
    // Keeps the object (a root) when a scene is loaded.
    void KeepAcrossSceneLoads(GameObject* object);
    // Every root object, in creation order (templates included).
    std::vector<GameObject*> RootObjects() const;
    GameObject* FindObject(std::string_view name) const;
    std::size_t ObjectCount() const { return _objects.size(); }

    // ---- Frame loop ----
    void RunFrame(float unscaledDeltaTime);
    void RunFrames(int count, float frameTime);
    // Called once per frame after the late callbacks: the renderer draws the scene here.
    void SetRenderer(std::function<void()> render) { _render = std::move(render); }
    // Called at the start of every frame, after the clock has advanced and before input is
    // processed: the window's event pump or a scripted touch device queues its events here.
    void SetEventPump(std::function<void(InputSystem&)> pump) { _eventPump = std::move(pump); }

    Clock& GetClock() { return _clock; }
    InputSystem& Input() { return _input; }
    RoutineScheduler& Routines() { return _routines; }
    TweenManager& Tweens() { return _tweens; }
    SceneManager& Scenes() { return _scenes; }
    // Stepped once per physics step, after the routines waiting for it; delivers its contacts.
    PhysicsWorld& Physics() { return *_physics; }

    // ---- Contacts, for the physics world ----
    void SendCollisionEnter(GameObject& object, const Collision& collision);
    void SendTriggerEnter(GameObject& object, GameObject& other);

    // ---- Scene building (SceneManager) ----
    // Objects created between Begin and End come into play together at the end, so every
    // creation callback of the scene runs before any start callback.
    void BeginSceneBuild();
    void EndSceneBuild();
    // Destroys every object that is not kept across scene loads, now.
    void UnloadSceneObjects();

private:
    friend class GameObject;
    friend class Component;

    void RefreshActive(GameObject& object);
    void CreateComponent(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void AttachComponent(GameObject& object, Component& component);
    void RunStarts();
    template <class Callback>
    void ForEachRunning(Callback callback);
    void Compact();
    void DestroyNow(GameObject& object);
    void DestroyPending();
    GameObject* CloneTree(const GameObject& original, GameObject* parent, CloneMap& map);

    Clock _clock;
    InputSystem _input;
    RoutineScheduler _routines;
    TweenManager _tweens;
    SceneManager _scenes;
    std::unique_ptr<PhysicsWorld> _physics;  // outlives the objects, whose bodies leave it
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _running;  // started, active and enabled; null where one left
    std::vector<Component*> _startQueue;
    std::vector<GameObject*> _destroyQueue;
    std::vector<GameObject*> _buildQueue;
    bool _runningHasGaps = false;
    int _sceneBuildDepth = 0;
    std::function<void()> _render;
    std::function<void(InputSystem&)> _eventPump;
};

}  // namespace Engine
