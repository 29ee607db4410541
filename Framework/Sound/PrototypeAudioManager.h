#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.h"
#include "Framework/Sound/IAudioManager.h"
#include "Framework/Sound/SoundData.h"

namespace Engine {
class AudioMixerGroup;
class AudioSource;
}  // namespace Engine

namespace Game {

// Plays the scene's list of sounds by name, each on its own audio source on this object, and
// background music on one more source. The sources are made once, when the component is
// created; replaying a sound restarts its source. Names match exactly; with a name listed twice
// the first entry plays.
class PrototypeAudioManager : public Engine::Component, public IAudioManager {
public:
    static constexpr float FadeInSeconds = 0.2f;   // Play(..., isPlayImmediately = false)
    static constexpr float FadeOutSeconds = 0.3f;  // Stop

    // Scene values.
    std::shared_ptr<Engine::AudioMixerGroup> mixerGroup;  // every source outputs to it
    std::vector<SoundData> sounds;

    PrototypeAudioManager() = default;
    std::unique_ptr<Engine::Component> Clone() const override;

    bool IsReadyToPlayAudio() const override { return _isReadyToPlayAudio; }
    void Play(std::string_view soundName, float pitchModifier = 0.0f, bool isPlayImmediately = true) override;
    void PlayBGM(std::string_view bgmName) override;
    void SetBGMVolume(float newVolume) override;
    void Stop(std::string_view soundName) override;
    void StopAllSounds() override;

    // The music source, once created.
    Engine::AudioSource* BgmSource() const { return _bgmSource; }

protected:
    PrototypeAudioManager(const PrototypeAudioManager& other);

    void OnCreate() override;

private:
    SoundData* Find(std::string_view name);
    void ApplyEntry(Engine::AudioSource& source, const SoundData& entry) const;

    Engine::AudioSource* _bgmSource = nullptr;
    bool _isReadyToPlayAudio = false;
};

}  // namespace Game
