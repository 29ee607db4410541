#include "Engine/Scene/TemplateLibrary.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"

namespace Engine {

TemplateLibrary& TemplateLibrary::Of(World& world) { return world.System<TemplateLibrary>(); }

void TemplateLibrary::Register(std::string path, Builder build) {
    Entry& entry = _entries[std::move(path)];
    entry.build = std::move(build);
}

GameObject* TemplateLibrary::Load(std::string_view path) {
    auto found = _entries.find(path);
    if (found == _entries.end()) {
        Log::Error("No template is registered under the path '" + std::string(path) + "'");
        return nullptr;
    }
    // Map entries stay where they are while a builder registers or loads other paths.
    Entry& entry = found->second;
    if (entry.built) return entry.built;
    if (entry.building) {
        Log::Error("The template '" + std::string(path) + "' is loaded while it is being built");
        return nullptr;
    }
    entry.building = true;
    GameObject* built = nullptr;
    try {
        built = entry.build ? entry.build(_world) : nullptr;
    } catch (...) {
        // A builder that throws leaves the path loadable again once the fault is mended.
        entry.building = false;
        throw;
    }
    entry.building = false;
    if (!built || !built->IsTemplate() || built->GetTransform().Parent()) {
        Log::Error("The builder of '" + std::string(path) + "' gave no template (World::CreateTemplate makes one)");
        return nullptr;
    }
    // Templates made by a scene's builder go with the scene; these serve every scene.
    _world.KeepAcrossSceneLoads(built);
    entry.built = built;
    return built;
}

void TemplateLibrary::ObjectDestroyed(GameObject& object) {
    // Only a template at the root can be one of ours.
    if (!object.IsTemplate() || object.GetTransform().Parent()) return;
    for (auto& [path, entry] : _entries) {
        if (entry.built == &object) entry.built = nullptr;
    }
}

}  // namespace Engine
