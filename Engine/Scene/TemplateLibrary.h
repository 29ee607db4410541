#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "Engine/Core/WorldSystem.h"

namespace Engine {

class GameObject;
class World;

// Templates found by a path ("Ostrel/Prefabs/FpsView"). Templates are built in code: a builder
// registered under a path makes one with World::CreateTemplate and returns it. The first Load of
// a path builds its template; from then on the world keeps it for its whole life, across scene
// loads, and every Load gives the same one to clone. A system of the world it builds in.
class TemplateLibrary : public WorldSystem {
public:
    using Builder = std::function<GameObject*(World&)>;

    explicit TemplateLibrary(World& world) : _world(world) {}
    // The world's template library, made on first use.
    static TemplateLibrary& Of(World& world);

    // Registering a path again replaces its builder; a template already built stays the one
    // the path gives.
    void Register(std::string path, Builder build);
    bool Has(std::string_view path) const { return _entries.contains(path); }

    // The template of the path, built on first use. Null, with a logged error naming the path,
    // when nothing is registered under it or its builder gives no template.
    GameObject* Load(std::string_view path);

    // A built template that is destroyed is forgotten; the next Load builds it again.
    void ObjectDestroyed(GameObject& object) override;

private:
    struct Entry {
        Builder build;
        GameObject* built = nullptr;
        bool building = false;  // its builder is running: a Load of the path from there is a cycle
    };

    World& _world;
    std::map<std::string, Entry, std::less<>> _entries;
};

}  // namespace Engine
