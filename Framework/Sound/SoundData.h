#pragma once

#include <memory>
#include <string>

namespace Engine {
class AudioClip;
class AudioMixerGroup;
class AudioSource;
}  // namespace Engine

namespace Game {

// One entry of the audio manager's list of sounds. The manager gives each entry its own source
// when it is created, and sets the entry's group to its own.
struct SoundData {
    std::string name;
    std::shared_ptr<const Engine::AudioClip> clip;
    float volume = 1.0f;  // linear, 0 to 1
    float pitch = 1.0f;   // 1 is the clip's own pitch
    bool loop = false;
    std::shared_ptr<Engine::AudioMixerGroup> mixerGroup;
    Engine::AudioSource* source = nullptr;
};

}  // namespace Game
