/*
 * Plays a clip either on a mixer channel or silently by the clock, and _channelChunk tells which:
 * it is set only while a channel was started. The clock's account (_startTime, _startPosition,
 * _playPitch) is kept in both cases, so a pitch change or a late join can work out where the sound
 * is and start the remainder there. Play, SetPitch and JoinIn get converted chunks through
 * ChunkFor, which caches them by pitch. Chunks must outlive their use by a channel, so HaltChannel
 * comes before anything that frees them.
 */
#include "Engine/Audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixerGroup.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/MasterVolume.h"
#include "Engine/Core/World.h"
#include "Engine/Tween/Tweens.h"

namespace Engine {

// Copies the settings only. Run-time fields keep their initial values, so a clone starts out
// stopped, with no chunks or fade, and can still play on its own creation. The clip and the mixer
// group are shared with the original.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      _clip(other._clip),
      _loop(other._loop),
      _pitch(other._pitch),
      _volume(other._volume),
      _output(other._output),
      _playOnCreation(other._playOnCreation) {}

AudioSource::~AudioSource() {
    // The fade's callback holds a pointer to this source, so it must not outlive it.
    KillFade();
    HaltChannel();
}

std::unique_ptr<Component> AudioSource::Clone() const { return std::unique_ptr<Component>(new AudioSource(*this)); }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == _clip) return;
    Stop();
    // The cached chunks were converted from the old clip and are keyed by pitch alone, so they
    // would be mistaken for the new clip's.
    DropChunks();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (AudioSystem* system = PlayingSystem()) {
        _appliedVolume = EffectiveVolume();
        system->SetChannelVolume(_channel, *_channelChunk, _appliedVolume);
    }
}

void AudioSource::Play() {
    Stop();
    if (!_clip || !IsActiveAndEnabled()) return;
    _playing = true;
    // Loop and pitch are fixed for this sound here; a later SetLoop counts from the next Play.
    _playLoop = _loop;
    _playPitch = std::clamp(_pitch, LowestPitch, HighestPitch);
    _startTime = Now();
    _startPosition = 0.0;

    AudioSystem* system = GetWorld().FindSystem<AudioSystem>();
    if (system == nullptr || !system->IsAvailable()) return;  // silent: timed on the clock
    if (!system->IsHeard()) {
        _joinsWhenHeard = true;  // silent on the clock until then
        return;
    }
    AudioChunk* chunk = ChunkFor(*system, _playPitch);
    if (chunk == nullptr) return;
    _appliedVolume = EffectiveVolume();
    _channel = system->StartChannel(*chunk, _playLoop, _appliedVolume);
    // If no channel was given, _channelChunk stays null and the sound runs on silently by the
    // clock.
    if (_channel >= 0) _channelChunk = chunk;
}

void AudioSource::SetPitch(float pitch) {
    _pitch = pitch;
    const float played = std::clamp(pitch, LowestPitch, HighestPitch);
    // Clamped values are compared, so going from 3 to 5 changes nothing. When nothing plays, the
    // next Play picks up _pitch.
    if (played == _playPitch || !IsPlaying()) return;

    // The sound goes on from where it is: the clock's reckoning moves to the new pitch, and a
    // device's channel plays the rest of the sound converted to it.
    ReckonFromNow();
    // Set only after the reckoning, which needs the old pitch for the time already played. After 2
    // s at pitch 1, a change to pitch 2 starts from position 2, and one second later the position
    // is 2 + 1 * 2 = 4.
    _playPitch = played;

    AudioSystem* system = PlayingSystem();
    if (system == nullptr) return;  // silent: timed on the clock
    // Must come before PlayRest, which replaces _restChunk and may evict a cached chunk, either of
    // which the channel could be playing.
    HaltChannel();
    PlayRest(*system);
}

void AudioSource::PlayRest(AudioSystem& system) {
    AudioChunk* whole = ChunkFor(system, _playPitch);
    if (whole == nullptr) return;
    const double length = _clip->Length();
    // The position is passed as a share because the chunk's length depends on the pitch. At 3 s
    // into a 4 s clip the share is 0.75, which leaves 0.5 s of the 2 s chunk made for pitch 2.
    _restChunk = whole->Rest(length > 0.0 ? _startPosition / length : 1.0, _playLoop);
    if (!_restChunk) return;
    _appliedVolume = EffectiveVolume();
    _channel = system.StartChannel(*_restChunk, _playLoop, _appliedVolume);
    if (_channel >= 0) _channelChunk = _restChunk.get();
}

void AudioSource::JoinIn() {
    AudioSystem* system = GetWorld().FindSystem<AudioSystem>();
    // The flag stays set here, so OnUpdate tries again next frame.
    if (system == nullptr || !system->IsHeard()) return;
    _joinsWhenHeard = false;
    if (!IsPlaying()) return;  // it ended, silently, before the device was heard
    ReckonFromNow();
    PlayRest(*system);
}

void AudioSource::ReckonFromNow() {
    const double length = _clip->Length();
    const double position = ClipSecondsPlayed();
    // A loop's position is folded into one pass: 7 s into a 3 s clip becomes 1 s.
    _startPosition = _playLoop && length > 0.0 ? std::fmod(position, length) : position;
    _startTime = Now();
}

void AudioSource::Stop() {
    HaltChannel();
    _playing = false;
    _joinsWhenHeard = false;
}

// _playing alone is not enough, since it stays true after a sound has run out. A channel is asked
// directly; a silent sound is judged by the clock.
bool AudioSource::IsPlaying() const {
    if (!_playing) return false;
    if (_channelChunk != nullptr) {
        AudioSystem* system = PlayingSystem();
        return system != nullptr && system->IsChannelPlaying(_channel, *_channelChunk);
    }
    return _playLoop || ClipSecondsPlayed() < _clip->Length();
}

float AudioSource::PlaybackPosition() const {
    if (!IsPlaying()) return 0.0f;
    const double position = ClipSecondsPlayed();
    const double length = _clip->Length();
    return static_cast<float>(_playLoop && length > 0.0 ? std::fmod(position, length) : std::min(position, length));
}

std::shared_ptr<Tween> AudioSource::FadeVolume(float to, float duration) {
    KillFade();
    _fade = Tweens::Value(GetWorld(), _volume, to, duration, [this](float volume) { SetVolume(volume); });
    return _fade;
}

void AudioSource::KillFade() {
    if (_fade) _fade->Kill();
    _fade.reset();
}

void AudioSource::OnEnable() {
    if (_playOnCreation && !_playedOnCreation) {
        // Remembered so that disabling and enabling the source does not play it again.
        _playedOnCreation = true;
        Play();
    }
}

// A group's or the master volume may have changed since the last frame.
void AudioSource::OnUpdate() {
    if (_joinsWhenHeard) JoinIn();
    AudioSystem* system = PlayingSystem();
    if (system == nullptr) return;
    const float volume = EffectiveVolume();
    if (volume == _appliedVolume) return;
    _appliedVolume = volume;
    system->SetChannelVolume(_channel, *_channelChunk, volume);
}

void AudioSource::OnDisable() { Stop(); }

// The factors multiply: 0.5 with a group at 0.5 and a master volume of 0.8 gives 0.2.
float AudioSource::EffectiveVolume() const {
    return _volume * (_output ? _output->Volume() : 1.0f) * MasterVolume::LevelOf(GetWorld());
}

double AudioSource::Now() const { return GetWorld().GetClock().UnscaledTimeSinceStart(); }

double AudioSource::ClipSecondsPlayed() const { return _startPosition + (Now() - _startTime) * _playPitch; }

// The system this source's sound was started on: its world's, which outlives the source.
AudioSystem* AudioSource::PlayingSystem() const { return _channelChunk != nullptr ? _chunkSystem : nullptr; }

AudioChunk* AudioSource::ChunkFor(AudioSystem& system, float pitch) {
    if (&system != _chunkSystem) {
        // Chunks are in the format of the system they were made for, so another system needs new
        // ones. They go before _chunkSystem changes, because halting uses it.
        DropChunks();
        _chunkSystem = &system;
    }
    // Pitches are cached to the nearest hundredth: 1.5 and 1.501 both give key 150 and share one
    // chunk, made at exactly 1.5.
    const long key = std::lround(pitch * 100.0f);
    for (const CachedChunk& cached : _chunks) {
        if (cached.pitchKey == key) return cached.chunk.get();
    }
    std::unique_ptr<AudioChunk> chunk = system.MakeChunk(*_clip, static_cast<float>(key) / 100.0f);
    if (!chunk) return nullptr;
    // Nothing of this source plays now (Play stopped it first), so any copy may go.
    if (_chunks.size() >= MostCachedPitches) _chunks.erase(_chunks.begin());
    _chunks.push_back({key, std::move(chunk)});
    // The pointer stays good when the vector moves its entries, since each chunk is a separate
    // allocation.
    return _chunks.back().chunk.get();
}

void AudioSource::HaltChannel() {
    // The channel is halted first, while the chunk it plays still exists. With no channel started,
    // the rest only resets fields.
    if (AudioSystem* system = PlayingSystem()) system->HaltChannel(_channel, *_channelChunk);
    _channelChunk = nullptr;
    _channel = -1;
    _restChunk.reset();  // no channel plays it now
}

void AudioSource::DropChunks() {
    HaltChannel();
    _chunks.clear();
}

}  // namespace Engine
