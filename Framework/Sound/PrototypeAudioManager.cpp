/*
 * Plays named entries of a list, each on a source of its own, with one extra source for the
 * background tune. OnCreate makes the sources and then opens the ready flag, before which Play and
 * PlayBGM do nothing. Both find the entry by name, set level and pitch from it, and let ApplyEntry
 * pass on the clip, loop and output before starting the source.
 */
#include "Framework/Sound/PrototypeAudioManager.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"

namespace Game {

// A copy (of a template) gets the list and the group; its sources are made when it is created.
PrototypeAudioManager::PrototypeAudioManager(const PrototypeAudioManager& other)
    : Engine::Component(other), mixerGroup(other.mixerGroup), sounds(other.sounds) {
    // The copied pointers name the original's sources; kept, they would make the copy play on
    // another object.
    for (SoundData& entry : sounds) entry.source = nullptr;
}

std::unique_ptr<Engine::Component> PrototypeAudioManager::Clone() const {
    // std::make_unique cannot reach the protected copy constructor.
    return std::unique_ptr<Engine::Component>(new PrototypeAudioManager(*this));
}

void PrototypeAudioManager::OnCreate() {
    for (SoundData& entry : sounds) {
        auto* source = GetGameObject().AddComponent<Engine::AudioSource>();
        entry.mixerGroup = mixerGroup;
        ApplyEntry(*source, entry);
        entry.source = source;
    }
    _bgmSource = GetGameObject().AddComponent<Engine::AudioSource>();
    // Set last, because PlayBGM uses _bgmSource on the strength of this flag alone.
    _isReadyToPlayAudio = true;
}

void PrototypeAudioManager::ApplyEntry(Engine::AudioSource& source, const SoundData& entry) const {
    source.SetClip(entry.clip);
    source.SetLoop(entry.loop);
    source.SetOutput(mixerGroup);
    source.SetPlayOnCreation(false);
}

SoundData* PrototypeAudioManager::Find(std::string_view name) {
    for (SoundData& entry : sounds) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

void PrototypeAudioManager::Play(std::string_view soundName, float pitchModifier, bool isPlayImmediately) {
    if (!_isReadyToPlayAudio) return;
    SoundData* entry = Find(soundName);
    if (entry == nullptr || entry->source == nullptr) return;
    Engine::AudioSource& source = *entry->source;
    // A fade still running from an earlier Play or Stop would otherwise carry on over this one.
    source.KillFade();
    source.SetVolume(isPlayImmediately ? entry->volume : 0.0f);
    // Worked out from the entry each time, so modifiers do not add up: a pitch of 1.0 with a
    // modifier of 0.1 gives 1.1 on every replay.
    source.SetPitch(entry->pitch + pitchModifier);
    ApplyEntry(source, *entry);
    source.Play();
    if (!isPlayImmediately) source.FadeVolume(entry->volume, FadeInSeconds);
}

void PrototypeAudioManager::PlayBGM(std::string_view bgmName) {
    if (!_isReadyToPlayAudio) return;
    const SoundData* entry = Find(bgmName);
    if (entry == nullptr) return;
    // Level and pitch come before the clip comparison, so two entries sharing a clip can change
    // them without restarting the tune. This also replaces a level given by SetBGMVolume.
    _bgmSource->SetVolume(entry->volume);
    _bgmSource->SetPitch(entry->pitch);
    if (_bgmSource->Clip() == entry->clip) return;  // the tune plays on
    ApplyEntry(*_bgmSource, *entry);
    _bgmSource->Play();
}

void PrototypeAudioManager::SetBGMVolume(float newVolume) {
    if (_bgmSource != nullptr) _bgmSource->SetVolume(newVolume);
}

void PrototypeAudioManager::Stop(std::string_view soundName) {
    SoundData* entry = Find(soundName);
    if (entry == nullptr || entry->source == nullptr) return;
    entry->source->FadeVolume(0.0f, FadeOutSeconds);
}

void PrototypeAudioManager::StopAllSounds() {
    for (SoundData& entry : sounds) {
        // The background source is not part of this list, which is what spares the tune.
        if (entry.source != nullptr) entry.source->Stop();
    }
}

}  // namespace Game
