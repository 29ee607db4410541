#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/Tone.h"

namespace Engine {

// A small synthesiser for sounds made in code: tones are mixed into a buffer at start times,
// and the mix becomes a clip.
//     ToneSynth synth;
//     synth.Add({.waveform = Waveform::Triangle, .startFrequency = 900, .endFrequency = 300, .duration = 0.1f});
//     auto pew = synth.ToClip("pew");
class ToneSynth {
public:
    // Peaks of a mix are kept at or below this level (about -1 dB), so no sample clips.
    static constexpr float Ceiling = 0.89f;

    explicit ToneSynth(int sampleRate = AudioClip::DefaultSampleRate, std::uint32_t noiseSeed = 1);

    // The frequency of a MIDI note number: 69 is A4 at 440 Hz, 60 is middle C.
    static float NoteFrequency(int midiNote);

    // Mixes the tone in, starting `startTime` seconds into the buffer (which grows to hold it).
    void Add(const Tone& tone, float startTime = 0.0f);

    int SampleRate() const { return _sampleRate; }
    float Length() const { return static_cast<float>(_mix.size()) / static_cast<float>(_sampleRate); }

    // The mix as a clip, scaled down if its peak is above the ceiling.
    std::shared_ptr<const AudioClip> ToClip(std::string name) const;
    // A clip of exactly `loopLength` seconds that loops without a seam: whatever rings past the
    // end is folded onto the start, where a loop plays it.
    std::shared_ptr<const AudioClip> ToLoopClip(std::string name, float loopLength) const;

private:
    float NextNoise();
    std::shared_ptr<const AudioClip> MakeClip(std::string name, std::vector<float> samples) const;

    int _sampleRate;
    std::uint32_t _noiseState;
    std::vector<float> _mix;
};

}  // namespace Engine
