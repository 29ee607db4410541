#pragma once

#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Framework/Sound/SoundClip.h"

namespace Ostrel {

// The sound manager's clip cache (SoundManager::ClipManager): a name becomes a clip loaded from
// the sound folder, shared by every channel that plays it. The cache remembers which clips were
// asked for most recently; once per frame it completes loads and, while it holds more than its
// size, unloads the least recently asked-for clips that nobody holds and that are not loading.
// When every clip is held or loading, it holds more than its size until some are let go.
//
// A clip that failed stays cached under its name, failed, so a later Load does not try again
// (nor log again) until it is evicted or unloaded.
class SoundClipManager {
public:
    // rootPath is a folder of the assets folder ("Sounds"; an absolute path is used as it is, and
    // an empty one is the assets folder itself).
    SoundClipManager(std::filesystem::path assetsFolder, std::string rootPath, int cacheSize);

    // The cached clip of the name, now the most recently asked for, whatever its state; or a
    // new clip whose load has started. Does not hold the clip.
    std::shared_ptr<SoundClip> Load(std::string_view name, bool useNativeAudio);
    // The name is cached and still loading.
    bool IsLoading(std::string_view name) const;
    // The cached clip's length in seconds; 0 for a name that is not cached.
    float GetClipLength(std::string_view name) const;
    int Count() const { return static_cast<int>(_clips.size()); }
    // The asset path of a name: the root path, "/" and the name, or the name alone when the
    // root path is empty.
    std::string AssetPath(std::string_view name) const { return _rootPath + std::string(name); }
    int CacheSize() const { return _cacheSize; }

    // Completes loads, then evicts down to the cache size, least recently asked-for first.
    void ManualUpdate(float deltaTime);
    // Unloads every clip that nobody holds and that is not loading, whatever the cache size.
    void UnloadUnused();
    // Counts one holder of the name out, and unloads the clip if that leaves it unheld and it is
    // not loading.
    void TryUnload(std::string_view name);
    void Dispose();

    // Most recently asked-for first.
    const std::list<std::shared_ptr<SoundClip>>& RankedClips() const { return _rankedClips; }

private:
    using RankedList = std::list<std::shared_ptr<SoundClip>>;

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    static bool IsUnused(const SoundClip& clip) { return clip.ReferenceCount() <= 0 && !clip.Loading(); }
    SoundClip* Find(std::string_view name) const;
    // The node after the one unloaded.
    RankedList::iterator Unload(RankedList::iterator node);

    std::unordered_map<std::string, std::shared_ptr<SoundClip>, NameHash, std::equal_to<>> _clips;
    RankedList _rankedClips;
    int _cacheSize;
    std::string _rootPath;  // with "/" appended unless empty
    std::filesystem::path _assetsFolder;
};

}  // namespace Ostrel
