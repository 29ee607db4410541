#pragma once

#include <string_view>

namespace Game {

// The game's audio: named sounds played, faded and stopped by name, and one background tune.
// Unknown names do nothing.
class IAudioManager {
public:
    virtual ~IAudioManager() = default;

    virtual bool IsReadyToPlayAudio() const = 0;
    // Plays the sound from its start at its pitch plus pitchModifier; when not immediately, it
    // starts silent and fades in to its volume.
    virtual void Play(std::string_view soundName, float pitchModifier = 0.0f, bool isPlayImmediately = true) = 0;
    virtual void PlayBGM(std::string_view bgmName) = 0;
    virtual void SetBGMVolume(float newVolume) = 0;
    // Fades the sound out; it runs on silently.
    virtual void Stop(std::string_view soundName) = 0;
    // Stops every sound at once; the background tune plays on.
    virtual void StopAllSounds() = 0;
};

}  // namespace Game
