#pragma once

#include <unordered_map>

#include "Engine/Core/GameObject.h"

namespace Engine {

// Pairs each object and component of a cloned template with its copy, so a copied component
// can point its references into its own clone (World::Clone calls Component::OnCloned with it).
// References to anything outside the template stay as they are.
class CloneMap {
public:
    void Add(const GameObject* original, GameObject* copy) { _objects[original] = copy; }
    void Add(const Component* original, Component* copy) { _components[original] = copy; }

    GameObject* Remap(GameObject* original) const {
        auto it = _objects.find(original);
        return it == _objects.end() ? original : it->second;
    }
    Transform* Remap(Transform* original) const {
        return original ? &Remap(&original->Owner())->GetTransform() : nullptr;
    }
    template <class T>
    T* Remap(T* original) const {
        auto it = _components.find(original);
        return it == _components.end() ? original : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<const GameObject*, GameObject*> _objects;
    std::unordered_map<const Component*, Component*> _components;
};

}  // namespace Engine
