#pragma once

#include <limits>
#include <memory>
#include <string_view>

namespace Engine {
class AudioSource;
}

namespace Ostrel {

class SoundClip;

// One channel of the sound manager (SoundManager::Channel): an audio source on its own child
// object and the state of the sound on it. Levels are in decibels; the source gets
// 10^(level/20). A channel is idle, pending (a play waits for its delay and its clip),
// playing (possibly fading) or paused (a reserved tune); it goes back to idle when its sound
// ends, when a fade-out reaches silence, or when it is stopped.
//
// The owner steps it once per frame with ManualUpdate; delays and fades advance only with those
// steps, and a fade does not advance before the sound has started.
class SoundChannel {
public:
    static constexpr double NeverEnds = std::numeric_limits<double>::infinity();

    explicit SoundChannel(Engine::AudioSource& source);

    // Plays the clip from the start once the delay has passed and the clip has loaded, at
    // baseVolume (its own level) plus volumeModifier (the group levels), fading in from
    // silenceDb over fadeDuration when that is above 0. A clip known to have failed changes
    // nothing; otherwise what the channel was doing stops at once. useNativeAudio has no effect.
    void RequestPlay(std::shared_ptr<SoundClip> clip, float baseVolume, float volumeModifier, bool loop, float pitch,
                     float delay, float fadeDuration, bool startWithPaused, float silenceDb, bool useNativeAudio);
    void ManualUpdate(float deltaTime, float volumeModifier, float silenceDb);
    // Fades out from the base level to silence over fadeDuration; 0 stops at the next update.
    // A sound that has not started yet is dropped at once.
    void Stop(float fadeDuration, float silenceDb);
    void StopImmediately();
    // The channel's own level, in dB; a fade goes on from there.
    void SetVolume(float volume) { _fadedVolume = volume; }
    // Heard at once: a sound that plays goes on at the new pitch, and its end time follows.
    void SetPitch(float pitch);
    void EndPause() { _paused = false; }
    // Stops and lets go of the clip, and destroys the channel's object with its source.
    void Dispose();

    Engine::AudioSource* Source() const { return _source; }
    const std::shared_ptr<SoundClip>& Clip() const { return _clip; }
    bool Playing() const { return _playing; }
    bool Busy() const { return _playRequested || _playing; }
    bool Paused() const { return _paused; }
    // The name of the clip held; empty when none.
    std::string_view ClipName() const;
    bool Looping() const;
    // The level asked for the current sound, in dB.
    float BaseVolume() const { return _baseVolume; }
    // The level last given to the source: the faded level plus the group levels, in dB.
    float Volume() const { return _volume; }
    float FadedVolume() const { return _fadedVolume; }
    // dB per second; 0 when no fade runs.
    float FadeSpeed() const { return _fadeSpeed; }
    // When the current sound should end, in seconds of the world's unscaled clock; NeverEnds for
    // a loop.
    double EstimatedEndTime() const { return _estimatedEndTime; }

private:
    void TryPlay(float deltaTime);
    void UpdateVolume(float volumeModifier);
    double Now() const;
    // Seconds the clip plays at the pitch set, or NeverEnds for a loop.
    double PlayingSeconds() const;

    Engine::AudioSource* _source;
    std::shared_ptr<SoundClip> _clip;
    bool _playing = false;
    bool _playRequested = false;
    bool _paused = false;
    float _baseVolume = 0.0f;
    float _volume = 0.0f;
    float _fadedVolume = 0.0f;
    float _fadeSpeed = 0.0f;
    float _delay = 0.0f;
    double _estimatedEndTime = 0.0;
};

}  // namespace Ostrel
