#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Transform.h"

namespace Engine {

class World;

// An object of the scene: a name, an active flag, a layer, a transform and components.
// Objects are made and destroyed by their World (World::CreateObject, World::Clone,
// World::Destroy); the world owns them.
class GameObject {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& GetWorld() const { return *_world; }
    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Own flag, and whether the object and all its ancestors are active (and it is in play:
    // templates and objects of a scene still being built are not).
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    int Layer() const { return _layer; }
    void SetLayer(int layer);

    // A template is an inert blueprint that World::Clone copies; it never runs callbacks.
    bool IsTemplate() const { return _isTemplate; }
    bool IsDestroyed() const { return _destroyRequested; }

    // Adds a component. On an object in play its creation and enable callbacks run at once.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    // The first component that is a T, or null. What was looked up is remembered until a
    // component is added, so asking again each frame costs a glance, not a search.
    template <class T>
    T* GetComponent() const {
        const std::type_info* type = &typeid(T);
        for (const Lookup& lookup : _lookups) {
            if (lookup.type == type) return static_cast<T*>(lookup.found);
        }
        T* found = nullptr;
        for (const auto& component : _components) {
            if ((found = dynamic_cast<T*>(component.get()))) break;
        }
        _lookups.push_back({type, found});
        return found;
    }

    // This object's component of type T, or the first one found among its descendants
    // (depth first, in sibling order).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy && !_isTemplate) return nullptr;
        if (T* found = GetComponent<T>()) return found;
        for (Transform* child : _transform.Children()) {
            if (T* found = child->Owner().GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy && !_isTemplate) return;
        for (const auto& component : _components) {
            if (auto* found = dynamic_cast<T*>(component.get())) out.push_back(found);
        }
        for (Transform* child : _transform.Children()) {
            child->Owner().GetComponentsInChildren<T>(out, includeInactive);
        }
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class World;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged();

    // A component type asked for, by its type_info's address, and the answer; found points at
    // the T itself (which may be an interface the component also is).
    struct Lookup {
        const std::type_info* type;
        void* found;
    };

    World* _world;
    std::string _name;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    mutable std::vector<Lookup> _lookups;  // forgotten when a component is added
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _isTemplate = false;
    bool _settingUp = false;  // being built or cloned: in play once that ends
    bool _keepAcrossSceneLoads = false;
    bool _destroyRequested = false;
    bool _destroyed = false;  // its destroy callbacks have run; freed at the end of the pass
};

}  // namespace Engine
