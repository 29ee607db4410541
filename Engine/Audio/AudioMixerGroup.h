#pragma once

#include <algorithm>
#include <string>

namespace Engine {

// A named volume that sources output to: a source plays at its own volume times its group's.
// Changing the group's volume reaches the sources that are playing within a frame.
class AudioMixerGroup {
public:
    explicit AudioMixerGroup(std::string name, float volume = 1.0f) : _name(std::move(name)) { SetVolume(volume); }

    const std::string& Name() const { return _name; }
    float Volume() const { return _volume; }
    // Linear, 0 to 1; values outside are clamped.
    void SetVolume(float volume) { _volume = std::clamp(volume, 0.0f, 1.0f); }

private:
    std::string _name;
    float _volume = 1.0f;
};

}  // namespace Engine
