/*
 * Turns requests by name into work for channels, which then run on the per-frame steps.
 * ManualStart must come first: it builds the channels and the clip cache, and the cache pointer is
 * what marks the manager as started. Music requests meet in RequestBgm, which uses two channels in
 * turn and flips the index after each request, so the current tune is on the channel opposite the
 * next index. Effects go through PlaySe, which picks one channel by name, idleness or score. Group
 * levels are added up here and handed to the channels at each step.
 */
#include "Framework/Sound/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"

namespace Ostrel {

// Channels, cache, index and reservation keep their defaults: a channel points at a source on the
// other manager's child object, so sharing it would let two managers drive one source.
SoundManager::SoundManager(const SoundManager& other)
    : Engine::Component(other),
      seChannelCount(other.seChannelCount),
      masterVolume(other.masterVolume),
      bgmVolume(other.bgmVolume),
      seVolume(other.seVolume),
      assetRootPath(other.assetRootPath),
      silenceDb(other.silenceDb),
      clipCacheSize(other.clipCacheSize),
      autoStart(other.autoStart),
      autoUpdate(other.autoUpdate) {}

SoundManager::~SoundManager() = default;

std::unique_ptr<Engine::Component> SoundManager::Clone() const {
    // The copy constructor is protected, so std::make_unique could not call it.
    return std::unique_ptr<Engine::Component>(new SoundManager(*this));
}

SoundManager* SoundManager::Instance(const Engine::World& world) { return world.Services().Resolve<SoundManager>(); }

float SoundManager::ToDecibel(float value) {
    // Half amplitude, 0.5, gives about -6.02 dB. Zero and negative values have no finite
    // logarithm, so they get the lowest finite float, which FromDecibel turns back into 0.
    return value > 0.0f ? 20.0f * std::log10(value) : -std::numeric_limits<float>::max();
}

float SoundManager::FromDecibel(float decibel) { return std::pow(10.0f, decibel / 20.0f); }

// ---- Life ----

void SoundManager::OnStart() {
    // A second automatic manager in the same world stays unstarted, and its play requests then do
    // nothing.
    if (autoStart && Instance(GetWorld()) == nullptr) ManualStart();
}

void SoundManager::OnUpdate() {
    if (autoUpdate) ManualUpdate(GetWorld().GetClock().UnscaledDeltaTime());
}

void SoundManager::OnDestroy() { Dispose(); }

void SoundManager::ManualStart() {
    if (IsStarted()) return;
    auto makeChannel = [this](std::vector<Channel>& channels, std::string name) {
        Engine::GameObject* object = GetWorld().CreateObject(std::move(name), &GetGameObject());
        channels.emplace_back(*object->AddComponent<Engine::AudioSource>());
    };
    _bgmChannels.reserve(BgmChannelCount);
    for (int i = 0; i < BgmChannelCount; ++i) makeChannel(_bgmChannels, "BgmChannel" + std::to_string(i));
    // A negative count cast straight to size_t would ask for a huge reservation; clamped to 0 it
    // leaves no SE channels, and PlaySe returns NotPlayed.
    _seChannels.reserve(static_cast<std::size_t>(std::max(seChannelCount, 0)));
    for (int i = 0; i < seChannelCount; ++i) makeChannel(_seChannels, "SeChannel" + std::to_string(i));
    _clipManager = std::make_unique<ClipManager>(GetWorld().GetAssets().Root(), assetRootPath, clipCacheSize);
    GetWorld().Services().Register<SoundManager>(this);
}

void SoundManager::ManualUpdate(float deltaTime) {
    if (!IsStarted()) return;
    // Goes first so that a clip whose load completes in this step is ready when the channels
    // waiting for it are stepped.
    _clipManager->ManualUpdate(deltaTime);
    for (Channel& channel : _seChannels) channel.ManualUpdate(deltaTime, masterVolume + seVolume, silenceDb);
    for (Channel& channel : _bgmChannels) channel.ManualUpdate(deltaTime, masterVolume + bgmVolume, silenceDb);

    // The channel at the next index holds the tune that played before the reservation.
    if (_bgmReserved && !_bgmChannels[_nextBgmChannelIndex].Busy()) {
        // The index was flipped when the tune was reserved, so the current channel is the waiting
        // one. The channels have already been stepped, so it goes on from the next update.
        CurrentBgmChannel().EndPause();
        _bgmReserved = false;
    }
}

void SoundManager::Dispose() {
    if (!IsStarted()) return;
    // Channels go before the cache, while the clips they hold are still loaded.
    for (Channel& channel : _bgmChannels) channel.Dispose();
    for (Channel& channel : _seChannels) channel.Dispose();
    _bgmChannels.clear();
    _seChannels.clear();
    _clipManager->Dispose();
    _clipManager.reset();
    _nextBgmChannelIndex = 0;
    _bgmReserved = false;
    GetWorld().Services().Unregister<SoundManager>(this);
}

// ---- Music ----

void SoundManager::PlayBgm(std::string_view name, float volume, bool loop, float fadeOutDuration, float fadeInDuration,
                           float overlapDuration, bool ignoreSame) {
    // With the master at 0, bgmVolume at -20 and the tune at -60, the sum is -80, which equals the
    // default floor: the request is dropped and the current tune plays on.
    if (silenceDb >= masterVolume + bgmVolume + volume) return;
    RequestBgm(name, volume, loop, fadeOutDuration, fadeInDuration, overlapDuration, ignoreSame);
}

void SoundManager::ReserveBgm(std::string_view name, float volume, bool loop, float fadeInDuration, bool ignoreSame) {
    if (silenceDb >= masterVolume + bgmVolume + volume) return;
    RequestBgm(name, volume, loop, 0.0f, fadeInDuration, OverlapDurationUntilEnd, ignoreSame);
}

// The empty name means no tune. If the current channel holds no clip, BgmName is empty too, and
// ignoreSame ends the request early.
void SoundManager::StopBgm(float fadeDuration) { RequestBgm({}, 0.0f, false, fadeDuration, 0.0f, 0.0f, true); }

void SoundManager::RequestBgm(std::string_view name, float volume, bool loop, float fadeOutDuration,
                              float fadeInDuration, float overlapDuration, bool ignoreSame) {
    if (!IsStarted()) return;
    // During a reservation BgmName reads the reserved tune, so reserving that one again changes
    // nothing, while asking for the tune that is heard counts as new.
    if (ignoreSame && name == BgmName()) return;

    // While a reserved tune waits, the current channel is the paused one. A stop is meant for
    // the tune that is heard, which is on the other channel; the reserved tune then starts as
    // that one ends. A new tune replaces the reservation.
    if (_bgmReserved && name.empty()) {
        _bgmChannels[_nextBgmChannelIndex].Stop(fadeOutDuration, silenceDb);
        return;
    }
    DropReservedBgm();

    // The pause, not a delay, holds a reserved tune back, and the current one is not stopped. Left
    // at minus infinity, the overlap would make the delay below infinite.
    if (overlapDuration == OverlapDurationUntilEnd) {
        _bgmReserved = true;
        overlapDuration = 0.0f;
        fadeOutDuration = 0.0f;
    } else if (Channel& current = CurrentBgmChannel(); current.Busy()) {
        current.Stop(fadeOutDuration, silenceDb);
    } else {
        // With nothing to fade out, the new tune need not wait for a fade. A negative overlap
        // still counts as a gap: -1 gives a delay of 1 second.
        fadeOutDuration = 0.0f;
        if (overlapDuration > 0.0f) overlapDuration = 0.0f;
    }

    if (!name.empty()) {
        // The delay counts from the start of the fade-out: a fade of 0.5 with an overlap of 0.2
        // starts the new tune after 0.3 seconds, and an overlap of -1 after 1.5.
        _bgmChannels[_nextBgmChannelIndex].RequestPlay(_clipManager->Load(name, false), volume,
                                                        bgmVolume + masterVolume, loop, 1.0f,
                                                        fadeOutDuration - overlapDuration, fadeInDuration,
                                                        _bgmReserved, silenceDb, false);
    }
    // A stop flips too, so the tune fading out is then on the next channel and BgmName no longer
    // reads it. A tune requested during that fade takes over its channel.
    _nextBgmChannelIndex = 1 - _nextBgmChannelIndex;
}

// The tune still playing becomes the current one again.
void SoundManager::DropReservedBgm() {
    if (!_bgmReserved) return;
    // Must come before the flip, which makes the other channel current.
    CurrentBgmChannel().StopImmediately();
    _nextBgmChannelIndex = 1 - _nextBgmChannelIndex;
    _bgmReserved = false;
}

// Looks at both channels, so a tune fading out counts, whereas BgmLooping asks the current one
// only.
bool SoundManager::BgmPlaying() const {
    for (const Channel& channel : _bgmChannels) {
        if (channel.Playing()) return true;
    }
    return false;
}

bool SoundManager::BgmLooping() const {
    if (!IsStarted()) return false;
    const Channel& current = CurrentBgmChannel();
    return current.Playing() && current.Looping();
}

std::string_view SoundManager::BgmName() const {
    return IsStarted() ? CurrentBgmChannel().ClipName() : std::string_view();
}

// ---- Sound effects ----

int SoundManager::PlaySe(std::string_view name, float volume, bool loop, bool stopSame, float pitch, float delay,
                         bool useNativeAudio) {
    if (!IsStarted() || _seChannels.empty()) return NotPlayed;
    if (silenceDb >= masterVolume + seVolume + volume) return NotPlayed;
    std::shared_ptr<Clip> clip = _clipManager->Load(name, useNativeAudio);
    // A clip known to have failed plays nothing, so no channel is given up for it.
    if (clip->Exception() != nullptr) return NotPlayed;

    // The same unscaled clock that EstimatedEndTime uses, so their difference is the seconds left.
    const double now = GetWorld().GetClock().UnscaledTimeSinceStart();
    int firstFree = -1;
    int same = -1;
    int cheapest = -1;
    double cheapestScore = 0.0;
    for (int i = 0; i < static_cast<int>(_seChannels.size()); ++i) {
        Channel& channel = _seChannels[i];
        if (!channel.Busy()) {
            if (firstFree < 0) firstFree = i;
            continue;
        }
        // Wins over a free channel found earlier, so the effect restarts instead of sounding
        // twice.
        if (stopSame && channel.ClipName() == name) {
            channel.StopImmediately();
            same = i;
            break;
        }
        // Quiet and nearly over is cheap to cut; a loop never ends, so it is taken last.
        const double score = channel.Volume() + 10.0 * (channel.EstimatedEndTime() - now);
        // An effect at -6 dB with 2 seconds left scores 14; one at 0 dB with half a second left
        // scores 5 and is cut first. Loops score infinity, so the first busy channel must be taken
        // without comparing. Ties keep the lower index.
        if (cheapest < 0 || score < cheapestScore) {
            cheapest = i;
            cheapestScore = score;
        }
    }
    // One of the three is set, because the list is not empty and each channel visited was free,
    // scored or matched.
    const int chosen = same >= 0 ? same : firstFree >= 0 ? firstFree : cheapest;
    _seChannels[chosen].RequestPlay(std::move(clip), volume, seVolume + masterVolume, loop, pitch, delay, 0.0f, false,
                                    silenceDb, false);
    return chosen;
}

SoundManager::Channel* SoundManager::SeChannel(int index) {
    // NotPlayed is negative, so a result of PlaySe can be passed on unchecked.
    if (index < 0 || index >= static_cast<int>(_seChannels.size())) return nullptr;
    return &_seChannels[index];
}

void SoundManager::SetSePitch(int channelIndex, float pitch) {
    if (Channel* channel = SeChannel(channelIndex)) channel->SetPitch(pitch);
}

void SoundManager::SetSeVolume(int channelIndex, float volume) {
    if (Channel* channel = SeChannel(channelIndex)) channel->SetVolume(volume);
}

void SoundManager::StopSe(int channelIndex, float fadeDuration) {
    if (Channel* channel = SeChannel(channelIndex)) channel->Stop(fadeDuration, silenceDb);
}

void SoundManager::StopSe(std::string_view name, float fadeDuration) {
    for (Channel& channel : _seChannels) {
        // Without the clip test, an empty name would match channels that hold nothing.
        if (channel.Clip() && channel.ClipName() == name) channel.Stop(fadeDuration, silenceDb);
    }
}

void SoundManager::StopAllLoopSe() {
    for (Channel& channel : _seChannels) {
        if (channel.Looping()) channel.StopImmediately();
    }
}

void SoundManager::StopAllSe() {
    for (Channel& channel : _seChannels) channel.StopImmediately();
}

// A tune reserved behind the music would start once the music has faded, so it goes too.
void SoundManager::StopAll(bool immediately) {
    if (!IsStarted()) return;
    // Dropping the reservation makes the tune that is heard current again, so StopBgm reaches it.
    DropReservedBgm();
    StopBgm(immediately ? 0.0f : 0.5f);
    StopAllSe();
}

// ---- Clips ----

void SoundManager::Preload(const std::vector<std::string>& names, bool useNativeAudio) {
    for (const std::string& name : names) Preload(name, useNativeAudio);
}

void SoundManager::Preload(std::string_view name, bool useNativeAudio) {
    if (IsStarted()) _clipManager->Load(name, useNativeAudio);
}

void SoundManager::UnloadUnused() {
    if (IsStarted()) _clipManager->UnloadUnused();
}

// False also covers names that failed or were never asked for, so it does not mean the clip is
// ready.
bool SoundManager::IsClipLoading(std::string_view name) const { return IsStarted() && _clipManager->IsLoading(name); }

bool SoundManager::IsAnyClipLoading(const std::vector<std::string>& names) const {
    for (const std::string& name : names) {
        if (IsClipLoading(name)) return true;
    }
    return false;
}

}  // namespace Ostrel
