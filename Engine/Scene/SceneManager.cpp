/*
 * Replaces a world's scene by build index: the registered builder runs between BeginSceneBuild and
 * EndSceneBuild, with one notification before the old objects go and one after the build has
 * ended. An asynchronous request only stores an index, which EndOfFrame hands to the same
 * LoadScene. An unknown index returns before anything is unloaded, so the current scene stays.
 */
#include "Engine/Scene/SceneManager.h"

#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"

namespace Engine {

SceneManager& SceneManager::Of(World& world) { return world.System<SceneManager>(); }

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    _scenes[buildIndex] = Entry{std::move(name), std::move(builder)};
}

const std::string& SceneManager::ActiveSceneName() const {
    static const std::string none;
    auto it = _scenes.find(_activeBuildIndex);
    return it == _scenes.end() ? none : it->second.name;
}

bool SceneManager::LoadScene(int buildIndex) {
    World& world = _world;
    auto it = _scenes.find(buildIndex);
    if (it == _scenes.end()) {
        Log::Error("No scene is registered under build index " + std::to_string(buildIndex));
        return false;
    }
    if (_activeBuildIndex >= 0) _sceneUnloading.OnNext(_activeBuildIndex);
    world.UnloadSceneObjects();
    world.BeginSceneBuild();
    it->second.builder(world);
    _activeBuildIndex = buildIndex;
    world.EndSceneBuild();
    ++_loadCount;
    _sceneLoaded.OnNext(buildIndex);
    return true;
}

void SceneManager::LoadSceneAsync(int buildIndex) { _pendingLoad = buildIndex; }

void SceneManager::EndOfFrame() {
    if (_pendingLoad < 0) return;
    const int buildIndex = _pendingLoad;
    // Cleared before the load, so that a LoadSceneAsync made by the builder or a subscriber stays
    // pending for a later EndOfFrame.
    _pendingLoad = -1;
    LoadScene(buildIndex);
}

}  // namespace Engine
