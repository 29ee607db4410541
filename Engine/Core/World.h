#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/ServiceRegistry.h"
#include "Engine/Core/WorldSystem.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Routines/RoutineScheduler.h"
#include "Engine/Storage/Assets.h"
#include "Engine/Storage/SettingsStore.h"
#include "Engine/Time/Clock.h"

namespace Engine {

class CloneMap;

// The running engine: it owns every object of the scene, the clock, the input system, the
// screen, the routines, the random generators, the service registry, the settings store and the
// systems (physics, tweens, scenes, ...), and runs the frame loop. A component reaches all of these through its
// world; nothing is process-wide, so two worlds run side by side without touching each other.
//
// One frame:
//   BeginFrame  the clock advances; the caller then queues the frame's input (window events,
//               a recording, a bot)
//   Update      input events are processed; as many physics steps as the frame's time needs,
//               each: per-physics-step callbacks, routines waiting for the physics step, the
//               systems' physics step, then the contacts that began in it; start callbacks due,
//               per-frame callbacks, routines (next frame, timed, conditions), the systems'
//               update (tweens), late per-frame callbacks
//   (the caller draws the frame here)
//   EndFrame    routines waiting for the end of the frame; destruction of the objects destroyed
//               during the frame; the systems' end of frame (a requested scene load)
// RunFrame does all three for a world that nobody draws and that takes no outside input.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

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
    void BeginFrame(float unscaledDeltaTime);
    void Update();
    void EndFrame();
    void RunFrame(float unscaledDeltaTime);
    void RunFrames(int count, float frameTime);

    Clock& GetClock() { return _clock; }
    const Clock& GetClock() const { return _clock; }
    InputSystem& Input() { return _input; }
    Screen& GetScreen() { return _screen; }
    const Screen& GetScreen() const { return _screen; }
    RoutineScheduler& Routines() { return _routines; }
    ServiceRegistry& Services() { return _services; }
    const ServiceRegistry& Services() const { return _services; }

    // ---- The program's files ----
    // The assets the world's scenes read (design data, configuration, sounds): those of the folder
    // the run sets before its first scene, or else the program's own (Assets::DefaultRoot()).
    void SetAssetsFolder(std::filesystem::path folder) { _assets = Assets(std::move(folder)); }
    const Assets& GetAssets() const { return _assets; }

    // ---- Saved data ----
    // The folder of the world's saved data (settings, progress, the SDKs' records): the one set
    // before its first use, or else the default (DataDirectory::Path()). Fixed from its first use
    // on, so two worlds in one process may keep their data apart.
    void SetDataFolder(std::filesystem::path folder);
    const std::filesystem::path& DataFolder();
    // The world's settings store, "settings.sqlite" in the data folder, opened on first use and
    // kept for the world's life, so every scene and service of the run shares one.
    SettingsStore& Settings();

    // ---- Random numbers, one generator per purpose ----
    // Seeds every generator from one seed; each purpose gets its own sequence.
    void SeedRandom(std::uint32_t seed);
    Random& GameplayRandom() { return _gameplayRandom; }
    Random& EffectsRandom() { return _effectsRandom; }
    Random& FrameworkRandom() { return _frameworkRandom; }

    // ---- Systems ----
    // The world's system of type T, made (T(World&)) on first use.
    template <class T>
    T& System() {
        if (T* found = FindSystem<T>()) return *found;
        auto owned = std::make_unique<T>(*this);
        T& system = *owned;
        _systems.push_back({&typeid(T), std::move(owned)});
        return system;
    }
    // The world's system of type T, or null when it has none yet.
    template <class T>
    T* FindSystem() const {
        // The same type has the same type_info, so comparing addresses nearly always settles it;
        // comparing the types themselves (their names) is left for the rare copy of a type_info.
        for (const auto& entry : _systems) {
            if (entry.type == &typeid(T)) return static_cast<T*>(entry.system.get());
        }
        for (const auto& entry : _systems) {
            if (*entry.type == typeid(T)) return static_cast<T*>(entry.system.get());
        }
        return nullptr;
    }
    // Hands a system made elsewhere to the world (a sound device, say); it replaces one of the
    // same type that has not been made yet, and is refused with a warning otherwise.
    template <class T>
    T* AddSystem(std::unique_ptr<T> system) {
        if (FindSystem<T>()) {
            WarnSystemExists(typeid(T).name());
            return nullptr;
        }
        T* raw = system.get();
        _systems.push_back({&typeid(T), std::move(system)});
        return raw;
    }

    // ---- Application events, from the platform to every running component ----
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);

    // ---- Scene building (the scene manager) ----
    // Objects created between Begin and End come into play together at the end, so every
    // creation callback of the scene runs before any start callback.
    void BeginSceneBuild();
    void EndSceneBuild();
    // Destroys every object that is not kept across scene loads, now.
    void UnloadSceneObjects();

private:
    friend class GameObject;
    friend class Component;

    struct SystemEntry {
        const std::type_info* type;
        std::unique_ptr<WorldSystem> system;
    };

    void RefreshActive(GameObject& object);
    void CreateComponent(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void AttachComponent(GameObject& object, Component& component);
    void RunStarts();
    static bool IsRunning(const Component& component);
    void StartRunning(Component& component);
    void StopRunning(Component& component);
    void LeaveRunList(int list, Component& component);
    template <class Callback>
    void ForEachRunning(int list, Callback callback);
    void CloseGaps(int list);
    void PhysicsStep();
    void TellContact(const WorldSystem& system, const Contact& contact);
    void DestroyNow(GameObject& object);
    void DestroyPending();
    GameObject* CloneTree(const GameObject& original, GameObject* parent, CloneMap& map);
    static void WarnSystemExists(const char* typeName);

    Clock _clock;
    InputSystem _input;
    Screen _screen;
    RoutineScheduler _routines{_clock};
    ServiceRegistry _services;
    Random _gameplayRandom;
    Random _effectsRandom;
    Random _frameworkRandom;
    Assets _assets;
    std::optional<std::filesystem::path> _dataFolder;
    std::unique_ptr<SettingsStore> _settings;  // outlives the objects, which save as they go
    std::vector<SystemEntry> _systems;  // outlive the objects, which leave them as they go
    std::vector<std::unique_ptr<GameObject>> _objects;
    // Components that are started, active and enabled, by Component::RunList: all of them, and
    // those of each per-frame callback; in the order they came into play, null where one left.
    struct RunningList {
        std::vector<Component*> components;
        std::size_t gaps = 0;
    };
    std::array<RunningList, Component::RunListCount> _runLists;
    int _passesInProgress = 0;
    std::vector<Component*> _startQueue;
    std::vector<GameObject*> _destroyQueue;
    std::vector<GameObject*> _buildQueue;
    std::vector<Contact> _contacts;
    int _sceneBuildDepth = 0;
};

}  // namespace Engine
