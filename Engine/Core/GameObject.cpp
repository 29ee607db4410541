/*
 * Changes an object's state and tells its world what follows from it: activity and parent changes
 * go through RefreshActive, new components through AttachComponent.
 */
#include "Engine/Core/GameObject.h"

#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"

namespace Engine {

GameObject::GameObject(World& world, std::string name) : _world(&world), _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    _world->RefreshActive(*this);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Layer " + std::to_string(layer) + " of '" + _name + "' is outside 0-31; left at " +
                   std::to_string(_layer));
        return;
    }
    _layer = layer;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // Taken before the move, which leaves the pointer empty.
    Component& added = *component;
    _components.push_back(std::move(component));
    // Lookups remember misses too, so a cached null would hide the new component.
    _lookups.clear();
    _world->AttachComponent(*this, added);
}

void GameObject::OnParentChanged() { _world->RefreshActive(*this); }

}  // namespace Engine
