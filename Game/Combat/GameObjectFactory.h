#pragma once

#include <map>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Game/Combat/FactoryObject.h"

namespace Game::Util::Pattern {

// A pool of clones of templates, keyed by the template itself. It hands out the earliest idle
// clone of a template, or a new clone when none is idle; it never resets, activates or
// destroys what it made (the clones live until the scene is unloaded).
template <class T>
class GameObjectFactory : public Engine::Component {
public:
    // Parent of every clone (null: the scene root).
    Engine::Transform* _parent = nullptr;

    Engine::Transform* Parent() const { return _parent; }
    void SetDefaultParent(Engine::Transform* defaultParent) { _parent = defaultParent; }

    T* GetIdleObject(const T& prefab) {
        std::vector<T*>& prepared = _preparedObjects[&prefab];
        for (T* object : prepared) {
            if (object->IsIdle()) return object;
        }
        T* created = CreateNewObject(prefab);
        if (created) {
            prepared.push_back(created);
            _createdObjects.push_back(created);
        }
        return created;
    }

    T* CreateNewObject(const T& prefab) {
        Engine::GameObject* clone =
            GetWorld().Clone(prefab.GetGameObject(), _parent ? &_parent->Owner() : nullptr);
        T* object = clone->GetComponent<T>();
        if (!object) Engine::Log::Error("GameObjectFactory: the clone of '" + clone->Name() + "' lacks its component");
        return object;
    }

    // Every clone made for the template, in creation order.
    const std::vector<T*>& PreparedObjects(const T& prefab) { return _preparedObjects[&prefab]; }
    // Every clone it handed out, of every template, in creation order: what a reader of the
    // pool's objects (a bot, a report) walks instead of searching the scene for them.
    const std::vector<T*>& CreatedObjects() const { return _createdObjects; }

private:
    std::map<const T*, std::vector<T*>> _preparedObjects;
    std::vector<T*> _createdObjects;
};

}  // namespace Game::Util::Pattern
