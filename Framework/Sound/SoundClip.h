#pragma once

#include <list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "Framework/Sound/SoundAssetRequest.h"

namespace Engine {
class AudioClip;
}

namespace Ostrel {

// One named clip of the sound manager's cache (SoundManager::Clip): the load of its asset, the
// clip once loaded, or the failure. Channels count themselves in with Refer while they hold it
// and out with Release; the cache unloads only clips nobody holds.
//
// A channel keeps its clip by shared_ptr, so a clip the cache has let go of (TryUnload) stays a
// valid, unloaded clip for whoever still holds it.
class SoundClip {
public:
    SoundClip(SoundAssetRequest loadRequest, std::string name, bool useNativeAudio);

    void Refer() { ++_referenceCount; }
    void Release() { --_referenceCount; }

    // Completes the load once its request has: the clip, or a failure written to the log's
    // exceptions (once). deltaTime is not used.
    void ManualUpdate(float deltaTime);
    // Lets go of the loaded clip. The clip is then neither loading nor playable.
    void Dispose();

    const std::string& Name() const { return _name; }
    int ReferenceCount() const { return _referenceCount; }
    bool Referenced() const { return _referenceCount > 0; }
    bool UseNativeAudio() const { return _useNativeAudio; }  // kept for callers; nothing depends on it
    // The load failure, or null.
    const std::runtime_error* Exception() const { return _exception ? &*_exception : nullptr; }
    // The loaded clip; null while loading, after a failure and once disposed.
    const std::shared_ptr<const Engine::AudioClip>& AudioClip() const { return _audioClip; }
    bool Loading() const { return !_audioClip && !_exception && !_disposed; }
    // Seconds at the clip's own pitch; 0 without a clip.
    float Length() const;

private:
    friend class SoundClipManager;

    void Fail(std::string text);

    int _referenceCount = 0;
    SoundAssetRequest _loadRequest;
    bool _useNativeAudio;
    std::string _name;
    std::optional<std::runtime_error> _exception;
    std::list<std::shared_ptr<SoundClip>>::iterator _listNode;  // its place in the cache's recency list
    std::shared_ptr<const Engine::AudioClip> _audioClip;
    bool _disposed = false;
};

}  // namespace Ostrel
