#include "Framework/Sound/SoundChannel.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Framework/Sound/SoundClip.h"
#include "Framework/Sound/SoundManager.h"

namespace Ostrel {

namespace {

constexpr float Instantly = -std::numeric_limits<float>::infinity();

// dB per second from a level down to silence over a duration. With no duration, or from a level
// already at or below silence (reachable when the group levels are above 0 dB), the fade ends at
// the next update: dividing would give no fade, a rising one, or NaN.
float FadeOutSpeed(float from, float silenceDb, float duration) {
    if (duration <= 0.0f || from <= silenceDb) return Instantly;
    return (silenceDb - from) / duration;
}

}  // namespace

SoundChannel::SoundChannel(Engine::AudioSource& source) : _source(&source) {}

void SoundChannel::RequestPlay(std::shared_ptr<SoundClip> clip, float baseVolume, float volumeModifier, bool loop,
                               float pitch, float delay, float fadeDuration, bool startWithPaused, float silenceDb,
                               bool /*useNativeAudio*/) {
    assert(clip != nullptr);
    if (clip->Exception() != nullptr) return;
    StopImmediately();

    _baseVolume = baseVolume;
    _volume = baseVolume;
    _source->SetLoop(loop);
    _source->SetPitch(pitch);
    _clip = std::move(clip);
    _clip->Refer();
    _playRequested = true;

    // A fade-in rises from silence and goes on to 0 dB; from a level at or below silence there
    // is nothing to rise to, so such a sound starts at its level.
    if (fadeDuration > 0.0f && baseVolume > silenceDb) {
        _fadedVolume = silenceDb;
        _fadeSpeed = (baseVolume - silenceDb) / fadeDuration;
    } else {
        _fadedVolume = baseVolume;
        _fadeSpeed = 0.0f;
    }
    _source->SetVolume(SoundManager::FromDecibel(_fadedVolume + volumeModifier));
    _delay = delay;
    _paused = startWithPaused;

    // Until the sound starts this is a guess from the delay and what is known of the clip (a clip
    // still loading has no length yet); the start puts the real end in.
    _estimatedEndTime = Now() + std::max(delay, 0.0f) + PlayingSeconds();
    ManualUpdate(0.0f, volumeModifier, silenceDb);
}

void SoundChannel::ManualUpdate(float deltaTime, float volumeModifier, float silenceDb) {
    if (_paused) return;
    if (_playRequested) TryPlay(deltaTime);
    if (!_playing) return;

    if (_fadeSpeed != 0.0f) {
        // An instant fade lands on its bound even in a step that takes no time.
        const float step = std::isinf(_fadeSpeed) ? _fadeSpeed : _fadeSpeed * deltaTime;
        _fadedVolume = std::max(silenceDb, std::min(_fadedVolume + step, 0.0f));
        if (_fadeSpeed < 0.0f && _fadedVolume <= silenceDb) {
            StopImmediately();
            return;
        }
    }
    UpdateVolume(volumeModifier);
}

void SoundChannel::TryPlay(float deltaTime) {
    const float before = _delay;
    _delay -= deltaTime;
    if (before > 0.0f || _clip->Loading()) return;

    _playRequested = false;
    if (!_clip->AudioClip()) return;  // the load failed: nothing plays
    _source->SetClip(_clip->AudioClip());
    _source->Play();
    _playing = true;
    _estimatedEndTime = Now() + PlayingSeconds();
}

// The source reports playing from the moment it is started until its sound is over, so a
// source that no longer plays means the sound has ended, however short it was.
void SoundChannel::UpdateVolume(float volumeModifier) {
    if (!_source->IsPlaying()) {
        StopImmediately();
        return;
    }
    const float level = _fadedVolume + volumeModifier;
    if (level == _volume) return;
    _volume = level;
    _source->SetVolume(SoundManager::FromDecibel(level));
}

void SoundChannel::Stop(float fadeDuration, float silenceDb) {
    if (_playRequested) {
        StopImmediately();  // not started yet: it must not start after being stopped
        return;
    }
    _fadeSpeed = FadeOutSpeed(_baseVolume, silenceDb, fadeDuration);
}

void SoundChannel::StopImmediately() {
    _source->Stop();
    if (_clip) {
        _clip->Release();
        _clip.reset();
    }
    _playRequested = false;
    _playing = false;
}

// The source goes on from where it is at the new pitch, so a sound that plays ends as much
// sooner or later; one still waiting starts at it.
void SoundChannel::SetPitch(float pitch) {
    _source->SetPitch(pitch);
    if (_playing) {
        if (_source->Loop() || !_clip) return;
        using Engine::AudioSource;
        const float played = std::clamp(_source->Pitch(), AudioSource::LowestPitch, AudioSource::HighestPitch);
        const double left = _source->IsPlaying() ? _clip->Length() - _source->PlaybackPosition() : 0.0;
        _estimatedEndTime = Now() + std::max(left, 0.0) / played;
    } else if (_playRequested) {
        _estimatedEndTime = Now() + std::max(_delay, 0.0f) + PlayingSeconds();
    }
}

void SoundChannel::Dispose() {
    if (_source == nullptr) return;
    StopImmediately();
    _source->GetWorld().Destroy(&_source->GetGameObject());
    _source = nullptr;
}

std::string_view SoundChannel::ClipName() const { return _clip ? std::string_view(_clip->Name()) : std::string_view(); }

bool SoundChannel::Looping() const { return _source->Loop(); }

double SoundChannel::Now() const { return _source->GetWorld().GetClock().UnscaledTimeSinceStart(); }

double SoundChannel::PlayingSeconds() const {
    if (_source->Loop()) return NeverEnds;
    using Engine::AudioSource;
    const float pitch = std::clamp(_source->Pitch(), AudioSource::LowestPitch, AudioSource::HighestPitch);
    return _clip ? _clip->Length() / pitch : 0.0;
}

}  // namespace Ostrel
