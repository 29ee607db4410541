/*
 * Renders tones to clips and measures the samples, with no device or world involved. Pitch is read
 * by counting sign changes, two to a cycle, and loudness by the largest absolute sample. Most
 * tones use a flat envelope, so that the waveform alone decides both figures. The expected numbers
 * are worked out from frequency, duration and sample rate, with small tolerances for rounding at
 * the edges.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Engine/Audio/ToneSynth.h"

using namespace Engine;

namespace {

constexpr int Rate = 44100;

// A steady level: no rise, no fall, so the waveform shows as it is.
constexpr Envelope Flat{.attack = 0.0f, .decay = 0.0f, .sustain = 1.0f, .release = 0.0f};

// Counts the changes between neighbours in the range from `from` up to but not including `to`,
// which must not pass the end of the samples. Zero counts as positive, so silence adds no changes.
int SignChanges(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    int changes = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        if ((samples[i - 1] < 0.0f) != (samples[i] < 0.0f)) ++changes;
    }
    return changes;
}

// Gives 0 for an empty list. Callers measure part of a clip by building a temporary vector from
// two iterators.
float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

TEST(ToneSynthTest, EachWaveformSoundsAtItsFrequency) {
    const struct {
        Waveform waveform;
        const char* what;
    } cases[] = {{Waveform::Sine, "sine"}, {Waveform::Square, "square"}, {Waveform::Triangle, "triangle"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ToneSynth synth(Rate);
        synth.Add({.waveform = c.waveform, .startFrequency = 440.0f, .endFrequency = 440.0f, .duration = 0.5f,
                   .volume = 0.5f, .envelope = Flat});
        const auto clip = synth.ToClip("a");
        EXPECT_EQ(clip->SampleRate(), Rate);
        EXPECT_EQ(clip->SampleCount(), static_cast<std::size_t>(Rate / 2));
        // 220 cycles, two sign changes each.
        EXPECT_NEAR(SignChanges(clip->Samples(), 0, clip->SampleCount()), 440, 3);
        EXPECT_NEAR(Peak(clip->Samples()), 0.5f, 0.01f);
    }
}

TEST(ToneSynthTest, NoiseChangesLevelAtItsFrequencyAndRepeatsWithItsSeed) {
    auto noise = [](std::uint32_t seed) {
        ToneSynth synth(Rate, seed);
        synth.Add({.waveform = Waveform::Noise, .startFrequency = 1000.0f, .endFrequency = 1000.0f, .duration = 0.5f,
                   .volume = 0.5f, .envelope = Flat});
        // The lambda returns the samples by value, so they outlive the clip, which is gone when
        // the call ends.
        return synth.ToClip("hiss")->Samples();
    };
    const std::vector<float> first = noise(7);
    int levels = 0;
    for (std::size_t i = 1; i < first.size(); ++i) levels += first[i] != first[i - 1] ? 1 : 0;
    // 1000 levels a second for 0.5 s makes about 500 runs of equal samples.
    EXPECT_NEAR(levels, 500, 5);
    EXPECT_EQ(noise(7), first);
    EXPECT_NE(noise(8), first);
}

TEST(ToneSynthTest, ASweepRisesFromItsStartToItsEndFrequency) {
    ToneSynth synth(Rate);
    synth.Add({.startFrequency = 200.0f, .endFrequency = 800.0f, .duration = 1.0f, .volume = 0.5f, .envelope = Flat});
    const auto clip = synth.ToClip("up");
    const auto& samples = clip->Samples();
    const std::size_t tenth = samples.size() / 10;
    // Even in musical steps: about 215 Hz in the first tenth and 745 Hz in the last.
    EXPECT_NEAR(SignChanges(samples, 0, tenth), 43, 4);
    // Multiplying by 4 over the second gives about 745 Hz here, so 74.5 cycles and 149 changes in
    // 0.1 s. A sweep in even steps of hertz would average 770 Hz and give 154, outside the
    // tolerance.
    EXPECT_NEAR(SignChanges(samples, samples.size() - tenth, samples.size()), 149, 4);
}

TEST(ToneSynthTest, TheEnvelopeStartsAndEndsInSilenceAndPeaksAtTheVolume) {
    ToneSynth synth(Rate);
    synth.Add({.startFrequency = 300.0f, .endFrequency = 300.0f, .duration = 0.3f, .volume = 0.6f,
               .envelope = {.attack = 0.02f, .decay = 0.05f, .sustain = 0.5f, .release = 0.1f}},
              0.25f);
    const auto clip = synth.ToClip("note");
    const auto& samples = clip->Samples();
    // The 0.25 s start plus the 0.3 s duration: the release lies inside the duration and adds
    // nothing to the length.
    EXPECT_NEAR(clip->Length(), 0.55f, 1e-3f);
    const auto start = static_cast<std::size_t>(0.25f * Rate);
    EXPECT_EQ(Peak({samples.begin(), samples.begin() + static_cast<long>(start)}), 0.0f) << "nothing before its start";
    EXPECT_LT(std::abs(samples[start + 1]), 0.01f);
    EXPECT_LT(std::abs(samples.back()), 0.01f);
    EXPECT_NEAR(Peak(samples), 0.6f, 0.02f);
    // Held at half volume between the decay and the release.
    const auto held = start + static_cast<std::size_t>(0.15f * Rate);
    // Attack and decay end 0.07 s into the note and the release begins at 0.2 s, so 0.15 s is well
    // inside the held part. The window of 10 ms spans three cycles of 300 Hz, enough to meet a
    // peak of 0.6 * 0.5 = 0.3.
    EXPECT_NEAR(Peak({samples.begin() + static_cast<long>(held), samples.begin() + static_cast<long>(held + Rate / 100)}),
                0.3f, 0.02f);
}

TEST(ToneSynthTest, ALoudMixIsScaledDownToTheCeiling) {
    ToneSynth synth(Rate);
    const Tone loud{.startFrequency = 220.0f, .endFrequency = 220.0f, .duration = 0.2f, .volume = 0.8f, .envelope = Flat};
    synth.Add(loud);
    // The same tone twice is in phase, so the sum would peak at 1.6 without scaling.
    synth.Add(loud);
    EXPECT_NEAR(Peak(synth.ToClip("loud")->Samples()), ToneSynth::Ceiling, 1e-4f);
}

TEST(ToneSynthTest, ALoopClipFoldsWhatRingsPastItsEndOntoItsStart) {
    ToneSynth synth(Rate);
    // Sounds from 0.9 s to 1.1 s, so the last 0.1 s lies past the one-second loop.
    synth.Add({.startFrequency = 300.0f, .endFrequency = 300.0f, .duration = 0.2f, .volume = 0.5f, .envelope = Flat},
              0.9f);
    const auto loop = synth.ToLoopClip("loop", 1.0f);
    ASSERT_EQ(loop->SampleCount(), static_cast<std::size_t>(Rate));
    const auto& samples = loop->Samples();
    const auto tail = static_cast<long>(0.1f * Rate);
    EXPECT_NEAR(Peak({samples.begin(), samples.begin() + tail - 10}), 0.5f, 0.01f) << "the tail plays at the start";
    // Silent from the end of the folded tail, 4410 samples in, to the note's start at 0.9 s, nine
    // times as far. Ten samples are left out at each edge for rounding.
    EXPECT_EQ(Peak({samples.begin() + tail + 10, samples.begin() + 9 * tail - 10}), 0.0f);
}

}  // namespace
