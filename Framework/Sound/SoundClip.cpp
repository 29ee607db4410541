/*
 * Polls an asset request until it finishes, then settles once into a clip or a stored failure.
 * Either result, or disposal, ends Loading(), which turns later updates into no-ops.
 */
#include "Framework/Sound/SoundClip.h"

#include <utility>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Log/Log.h"

namespace Ostrel {

SoundClip::SoundClip(SoundAssetRequest loadRequest, std::string name, bool useNativeAudio)
    : _loadRequest(std::move(loadRequest)), _useNativeAudio(useNativeAudio), _name(std::move(name)) {}

void SoundClip::ManualUpdate(float /*deltaTime*/) {
    if (!Loading() || !_loadRequest.IsDone()) return;
    if (!_loadRequest.HasAsset()) {
        Fail("can't load asset name=" + _name);
    } else if (_loadRequest.AudioClip()) {
        _audioClip = _loadRequest.AudioClip();
    } else {
        Fail("the asset is not AudioClip type=" + _loadRequest.TypeName());
    }
}

void SoundClip::Dispose() {
    _audioClip.reset();
    _loadRequest.Release();
    // Without this flag a disposed clip that had not failed would count as loading again, and
    // ManualUpdate would poll the released request.
    _disposed = true;
}

float SoundClip::Length() const { return _audioClip ? _audioClip->Length() : 0.0f; }

void SoundClip::Fail(std::string text) {
    _exception.emplace(std::move(text));
    Engine::Log::Exception(*_exception);
}

}  // namespace Ostrel
