/*
 * Keeps loaded and loading clips under their names and in order of last request. The map finds a
 * clip by name and the list ranks it; both hold the same clips, so Load adds to both and Unload
 * removes from both. Each clip stores its own list position, which saves a search when it is moved
 * or unloaded.
 */
#include "Framework/Sound/SoundClipManager.h"

#include <utility>


namespace Ostrel {

SoundClipManager::SoundClipManager(std::filesystem::path assetsFolder, std::string rootPath, int cacheSize)
    : _cacheSize(cacheSize), _rootPath(std::move(rootPath)), _assetsFolder(std::move(assetsFolder)) {
    if (!_rootPath.empty()) _rootPath += '/';
}

std::shared_ptr<SoundClip> SoundClipManager::Load(std::string_view name, bool useNativeAudio) {
    if (auto found = _clips.find(name); found != _clips.end()) {
        // Splicing moves the node itself, so the stored _listNode stays valid.
        _rankedClips.splice(_rankedClips.begin(), _rankedClips, found->second->_listNode);
        return found->second;
    }
    auto clip = std::make_shared<SoundClip>(SoundAssetRequest(_assetsFolder / _rootPath, name), std::string(name),
                                            useNativeAudio);
    _rankedClips.push_front(clip);
    clip->_listNode = _rankedClips.begin();
    _clips.emplace(std::string(name), clip);
    return clip;
}

SoundClip* SoundClipManager::Find(std::string_view name) const {
    const auto found = _clips.find(name);
    return found == _clips.end() ? nullptr : found->second.get();
}

bool SoundClipManager::IsLoading(std::string_view name) const {
    const SoundClip* clip = Find(name);
    return clip != nullptr && clip->Loading();
}

float SoundClipManager::GetClipLength(std::string_view name) const {
    const SoundClip* clip = Find(name);
    return clip != nullptr ? clip->Length() : 0.0f;
}

void SoundClipManager::ManualUpdate(float deltaTime) {
    for (const std::shared_ptr<SoundClip>& clip : _rankedClips) clip->ManualUpdate(deltaTime);

    auto node = _rankedClips.end();
    // Walks from the oldest end. With size 2 and four loaded clips of which only the oldest is
    // held, it skips that one and unloads the next two. Unload returns the node after the erased
    // one, so the next decrement lands on the clip before it.
    while (node != _rankedClips.begin() && Count() > _cacheSize) {
        --node;
        if (IsUnused(**node)) node = Unload(node);
    }
}

void SoundClipManager::UnloadUnused() {
    for (auto node = _rankedClips.begin(); node != _rankedClips.end();) {
        node = IsUnused(**node) ? Unload(node) : std::next(node);
    }
}

void SoundClipManager::TryUnload(std::string_view name) {
    SoundClip* clip = Find(name);
    if (clip == nullptr) return;
    clip->Release();
    // A clip still loading stays cached here even when unheld.
    if (IsUnused(*clip)) Unload(clip->_listNode);
}

SoundClipManager::RankedList::iterator SoundClipManager::Unload(RankedList::iterator node) {
    const std::shared_ptr<SoundClip> clip = *node;  // the cache's entries may hold the last share
    _clips.erase(clip->Name());
    const auto next = _rankedClips.erase(node);
    clip->Dispose();
    return next;
}

void SoundClipManager::Dispose() {
    for (const std::shared_ptr<SoundClip>& clip : _rankedClips) clip->Dispose();
    _rankedClips.clear();
    _clips.clear();
}

}  // namespace Ostrel
