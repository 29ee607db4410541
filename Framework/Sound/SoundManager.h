#pragma once

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.h"
#include "Framework/Sound/SoundChannel.h"
#include "Framework/Sound/SoundClip.h"
#include "Framework/Sound/SoundClipManager.h"

namespace Engine {
class World;
}

namespace Ostrel {

// The framework's sound player: two music (BGM) channels, so that one tune can fade out while
// the next fades in, and a fixed number of sound-effect (SE) channels, where a new effect takes
// a free channel or the least valuable busy one. Sounds are clips of the sound folder, by name,
// through the clip cache.
//
// Every level is in decibels: the master level, and the BGM or SE level, are added to each
// sound's own level, and a sound whose total is at or below the silence level is not started.
// Fades are linear in decibels and run on the frame time the manager is stepped with.
//
// It starts itself before its first frame and steps itself once per frame on the unscaled frame
// time, unless told not to (autoStart, autoUpdate); an owner then calls ManualStart and
// ManualUpdate. Without a sound device its sources play silently and keep time on the clock,
// so channels become free when their sounds would have ended.
//
//     auto* sound = object->AddComponent<Ostrel::SoundManager>();
//     sound->PlayBgm("title");
//     sound->PlaySe("click", -6.0f);
class SoundManager : public Engine::Component {
public:
    using Clip = SoundClip;
    using ClipManager = SoundClipManager;
    using Channel = SoundChannel;

    // What PlaySe returns when it plays nothing: one above the smallest 32-bit integer.
    static constexpr int NotPlayed = std::numeric_limits<int>::min() + 1;
    // As a BGM overlap: the new tune starts when the current one has ended.
    static constexpr float OverlapDurationUntilEnd = -std::numeric_limits<float>::infinity();
    static constexpr int BgmChannelCount = 2;

    // Scene values. The three levels may be changed at any time; a change is heard from the next
    // update.
    int seChannelCount = 4;
    float masterVolume = 0.0f;             // dB, added to every channel's level
    float bgmVolume = 0.0f;                // dB, added to the BGM channels' level
    float seVolume = 0.0f;                 // dB, added to the SE channels' level
    std::string assetRootPath = "Sounds";  // the sound folder, in the assets folder (Assets/Sounds)
    float silenceDb = -80.0f;              // the floor of every fade; at or below it nothing starts
    int clipCacheSize = 32;
    bool autoStart = true;   // start before the first frame
    bool autoUpdate = true;  // step once per frame

    SoundManager() = default;
    ~SoundManager() override;
    std::unique_ptr<Engine::Component> Clone() const override;

    // The started manager of the world; null before one starts and after it is disposed.
    static SoundManager* Instance(const Engine::World& world);

    // Level conversions: 20·log10(value) for a value above 0, else minus the largest float;
    // and 10^(decibel/20).
    static float ToDecibel(float value);
    static float FromDecibel(float decibel);

    // Makes the channels, each on a child object of its own, and the clip cache, and becomes
    // the world's Instance. Does nothing on a manager that has started.
    void ManualStart();
    // One step: the clip cache, then the SE channels and the BGM channels, then a reserved tune
    // whose wait is over.
    void ManualUpdate(float deltaTime);
    // Stops everything, lets go of every clip and destroys the channels' objects; the manager is
    // then as if never started.
    void Dispose();
    bool IsStarted() const { return _clipManager != nullptr; }

    // ---- Music ----
    // Fades the current tune out over fadeOutDuration and starts the new one overlapDuration
    // before that fade ends (a negative overlap leaves a gap), fading in over fadeInDuration.
    // With ignoreSame, the name of the current tune changes nothing.
    void PlayBgm(std::string_view name, float volume = 0.0f, bool loop = true, float fadeOutDuration = 0.5f,
                 float fadeInDuration = 0.0f, float overlapDuration = 0.0f, bool ignoreSame = true);
    // The tune waits, paused, until the current one has ended by itself or is stopped.
    void ReserveBgm(std::string_view name, float volume = 0.0f, bool loop = true, float fadeInDuration = 0.0f,
                    bool ignoreSame = true);
    // Fades the current tune out; while a reserved tune waits, the tune that is heard, so that
    // the reserved one starts as it ends.
    void StopBgm(float fadeDuration = 0.5f);

    // ---- Sound effects ----
    // The SE channel used, or NotPlayed. With stopSame an effect already playing restarts on its
    // channel; otherwise the first free channel is taken, or else the busy one whose level plus
    // ten times its seconds left is lowest (a loop is taken only when every channel loops).
    int PlaySe(std::string_view name, float volume = 0.0f, bool loop = false, bool stopSame = true, float pitch = 1.0f,
               float delay = 0.0f, bool useNativeAudio = false);
    // The per-channel calls ignore an index outside the SE channels. A new pitch is heard at
    // once, on the sound that plays; the channel's end time follows it.
    void SetSePitch(int channelIndex, float pitch);
    void SetSeVolume(int channelIndex, float volume);
    void StopSe(int channelIndex, float fadeDuration = 0.0f);
    void StopSe(std::string_view name, float fadeDuration = 0.0f);
    void StopAllLoopSe();
    void StopAllSe();
    // The music fades out over half a second (or stops at the next update, immediately), a
    // reserved tune is dropped, and every effect stops at once.
    void StopAll(bool immediately = false);

    // ---- Clips ----
    // Starts loading without holding the clips, so an unplayed preloaded clip may be evicted.
    void Preload(const std::vector<std::string>& names, bool useNativeAudio);
    void Preload(std::string_view name, bool useNativeAudio);
    void UnloadUnused();
    bool IsClipLoading(std::string_view name) const;
    bool IsAnyClipLoading(const std::vector<std::string>& names) const;

    // ---- State ----
    bool BgmPlaying() const;
    bool BgmLooping() const;
    // The current tune's name; empty when none.
    std::string_view BgmName() const;
    bool BgmReserved() const { return _bgmReserved; }
    // The BGM channel the next request uses; the current tune is on the other one.
    int NextBgmChannelIndex() const { return _nextBgmChannelIndex; }
    // The channels exist once started.
    const std::vector<Channel>& BgmChannels() const { return _bgmChannels; }
    const std::vector<Channel>& SeChannels() const { return _seChannels; }
    // The clip cache; null before start.
    ClipManager* Clips() const { return _clipManager.get(); }

protected:
    // Copies the scene values; a copy starts fresh.
    SoundManager(const SoundManager& other);

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void RequestBgm(std::string_view name, float volume, bool loop, float fadeOutDuration, float fadeInDuration,
                    float overlapDuration, bool ignoreSame);
    void DropReservedBgm();
    Channel& CurrentBgmChannel() { return _bgmChannels[1 - _nextBgmChannelIndex]; }
    const Channel& CurrentBgmChannel() const { return _bgmChannels[1 - _nextBgmChannelIndex]; }
    Channel* SeChannel(int index);

    std::vector<Channel> _bgmChannels;
    std::vector<Channel> _seChannels;
    int _nextBgmChannelIndex = 0;
    std::unique_ptr<ClipManager> _clipManager;
    bool _bgmReserved = false;
};

}  // namespace Ostrel
