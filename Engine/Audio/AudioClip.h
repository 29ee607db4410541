#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Engine {

// A sound held in memory: mono samples from -1 to 1 at a sample rate, with a name.
// Clips are immutable once made and are shared between sources as shared_ptr<const AudioClip>.
class AudioClip {
public:
    static constexpr int DefaultSampleRate = 44100;

    // A sample rate of 0 or less is reported to the log and replaced by the default.
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }
    const std::vector<float>& Samples() const { return _samples; }
    std::size_t SampleCount() const { return _samples.size(); }
    // Seconds at normal pitch.
    float Length() const { return static_cast<float>(_samples.size()) / static_cast<float>(_sampleRate); }

private:
    std::string _name;
    int _sampleRate;
    std::vector<float> _samples;
};

}  // namespace Engine
