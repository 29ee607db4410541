#pragma once

#include <functional>
#include <map>
#include <string>

#include "Engine/Core/WorldSystem.h"
#include "Engine/Reactive/Subject.h"

namespace Engine {

class World;

// Scenes are built in code: a builder registered under a build index creates the scene's
// objects. Loading a scene destroys every object of the current one (except those kept across
// scene loads) and runs the builder; the new objects come into play together. A system of the
// world it loads into.
class SceneManager : public WorldSystem {
public:
    using Builder = std::function<void(World&)>;

    explicit SceneManager(World& world) : _world(world) {}
    // The world's scene manager, made on first use.
    static SceneManager& Of(World& world);

    void Register(int buildIndex, std::string name, Builder builder);
    bool HasScene(int buildIndex) const { return _scenes.contains(buildIndex); }

    // Loads at once. False (and a logged error) for an index nobody registered.
    bool LoadScene(int buildIndex);
    // Loads at the end of the current frame; a later request in the same frame wins.
    void LoadSceneAsync(int buildIndex);
    bool IsLoadPending() const { return _pendingLoad >= 0; }

    int ActiveBuildIndex() const { return _activeBuildIndex; }
    const std::string& ActiveSceneName() const;
    int LoadCount() const { return _loadCount; }
    // The build index of each scene once it has been built.
    Observable<int>& SceneLoaded() { return _sceneLoaded; }
    // The build index of the scene about to go for another, just before its objects are
    // destroyed: what outlives the scene lets go of the scene's objects here.
    Observable<int>& SceneUnloading() { return _sceneUnloading; }

    // At the end of the frame: the requested load.
    void EndOfFrame() override;

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    World& _world;
    std::map<int, Entry> _scenes;
    int _activeBuildIndex = -1;
    int _pendingLoad = -1;
    int _loadCount = 0;
    Subject<int> _sceneLoaded;
    Subject<int> _sceneUnloading;
};

}  // namespace Engine
