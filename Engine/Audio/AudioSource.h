#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Audio/AudioChunk.h"
#include "Engine/Core/Component.h"

namespace Engine {

class AudioClip;
class AudioMixerGroup;
class AudioSystem;
class Tween;

// Plays a clip on its object: once or in a loop, at a pitch and a volume, through a mixer group.
// It plays through the current AudioSystem. With no sound device it plays silently, keeping time
// on the engine's unscaled clock, so IsPlaying() turns false when a clip that does not loop
// would have ended. A disabled or inactive source does not play; disabling stops it. A sound
// started while the device is not heard yet (a browser before the first touch) plays silently on
// the clock too, and joins in on the device, where it is by then, once the device is heard.
//
// Pitch is baked into the sound by resampling (one converted copy per pitch value, kept by the
// source). A new pitch on a sound that plays is heard at once: the sound goes on from where it
// is, at the new pitch, and ends as much sooner or later.
class AudioSource : public Component {
public:
    static constexpr float LowestPitch = 0.1f;
    static constexpr float HighestPitch = 3.0f;

    AudioSource() = default;
    ~AudioSource() override;
    std::unique_ptr<Component> Clone() const override;

    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    // A different clip stops what is playing.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    // 1 is the clip's own pitch, 2 an octave higher; played within LowestPitch to HighestPitch.
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch);
    // Linear, 0 to 1 (clamped); takes effect at once, also on a sound that is playing.
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    // The group whose volume multiplies this source's; none means full volume.
    const std::shared_ptr<AudioMixerGroup>& Output() const { return _output; }
    void SetOutput(std::shared_ptr<AudioMixerGroup> group) { _output = std::move(group); }
    // Plays once, when the source first comes into play.
    bool PlayOnCreation() const { return _playOnCreation; }
    void SetPlayOnCreation(bool play) { _playOnCreation = play; }

    // Starts the clip from its beginning (restarting it if it plays).
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Seconds into the clip (at its own pitch) of the sound playing; 0 when none plays.
    float PlaybackPosition() const;
    // The volume the sound is heard at: the source's own times its group's times the world's
    // master volume (MasterVolume.h).
    float EffectiveVolume() const;

    // Moves the volume to a value over a time with the tween library's default ease; a fade that
    // was running is dropped. The source kills its fade when it goes.
    std::shared_ptr<Tween> FadeVolume(float to, float duration);
    void KillFade();

protected:
    AudioSource(const AudioSource& other);

    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    struct CachedChunk {
        long pitchKey;
        std::unique_ptr<AudioChunk> chunk;
    };
    static constexpr std::size_t MostCachedPitches = 8;

    double Now() const;
    // Seconds into the clip (at its own pitch) since the sound started, loops not folded.
    double ClipSecondsPlayed() const;
    // The clock's reckoning starts again at this moment, at the clip's position now.
    void ReckonFromNow();
    AudioSystem* PlayingSystem() const;
    AudioChunk* ChunkFor(AudioSystem& system, float pitch);
    void HaltChannel();
    void DropChunks();
    // Starts the sound on the device from _startPosition on.
    void PlayRest(AudioSystem& system);
    // A sound started while the device was not heard goes on on it once it is.
    void JoinIn();

    // Designer-set.
    std::shared_ptr<const AudioClip> _clip;
    bool _loop = false;
    float _pitch = 1.0f;
    float _volume = 1.0f;
    std::shared_ptr<AudioMixerGroup> _output;
    bool _playOnCreation = false;

    // Run-time.
    bool _playing = false;
    bool _playedOnCreation = false;
    bool _playLoop = false;
    bool _joinsWhenHeard = false;  // started while the device was not heard
    float _playPitch = 1.0f;
    double _startTime = 0.0;      // when the sound started, or last changed its pitch
    double _startPosition = 0.0;  // the clip's seconds then
    std::unique_ptr<AudioChunk> _restChunk;  // what a pitch change left to play, while it plays
    std::shared_ptr<Tween> _fade;
    AudioSystem* _chunkSystem = nullptr;  // the system the cached chunks were made for
    std::vector<CachedChunk> _chunks;
    AudioChunk* _channelChunk = nullptr;  // the chunk on _channel, while one was started
    int _channel = -1;
    float _appliedVolume = -1.0f;
};

}  // namespace Engine
