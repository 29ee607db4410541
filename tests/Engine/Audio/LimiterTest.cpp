/*
 * Feeds synthetic stereo signals through the engine's limiter and checks the peak, the delay and
 * the gain that come out. Process rewrites its buffer in place and takes its length in frames, so
 * the tests divide the interleaved sample count by Channels. A limiter carries delay and gain from
 * one call to the next, so unrelated signals each get a fresh one.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Audio/Limiter.h"

namespace {

constexpr int Rate = 44100;
constexpr int Channels = 2;

// Stereo frames of a sine at an amplitude, the right channel a little softer than the left.
std::vector<float> Sine(float amplitude, float frequency, float seconds) {
    const auto frames = static_cast<std::size_t>(seconds * Rate);
    std::vector<float> samples(frames * Channels);
    for (std::size_t i = 0; i < frames; ++i) {
        const float s = amplitude * std::sin(2.0f * static_cast<float>(M_PI) * frequency * static_cast<float>(i) / Rate);
        samples[i * Channels] = s;
        samples[i * Channels + 1] = 0.8f * s;
    }
    return samples;
}

float Peak(const std::vector<float>& samples, std::size_t fromFrame = 0) {
    float peak = 0.0f;
    for (std::size_t i = fromFrame * Channels; i < samples.size(); ++i) peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

TEST(LimiterTest, NoSampleLeavesAboveTheCeilingHoweverLoudTheMix) {
    for (float amplitude : {0.95f, 1.5f, 4.0f, 40.0f}) {
        SCOPED_TRACE(amplitude);
        Engine::Limiter limiter(Rate, Channels);
        // Half a second is 22050 frames, so the click at frame 11025 falls midway, on the left
        // channel; at amplitude 40 it reaches 120. Even the softest case, 0.95, starts above the
        // ceiling of about 0.891.
        std::vector<float> samples = Sine(amplitude, 220.0f, 0.5f);
        // A click on top: one sample far above the rest.
        samples[Rate / 4 * Channels] = amplitude * 3.0f;
        limiter.Process(samples.data(), samples.size() / Channels);
        EXPECT_LE(Peak(samples), limiter.Ceiling());
        EXPECT_NEAR(limiter.Ceiling(), std::pow(10.0f, -1.0f / 20.0f), 1e-6f);
    }
}

TEST(LimiterTest, AMixUnderTheCeilingOnlyComesLaterUntouched) {
    Engine::Limiter limiter(Rate, Channels);
    const std::vector<float> original = Sine(0.7f, 440.0f, 0.2f);
    std::vector<float> samples = original;
    limiter.Process(samples.data(), samples.size() / Channels);
    // Three milliseconds late.
    const std::size_t late = 132;
    // 0.003 * 44100 is 132.3, cut to 132 whole frames or 264 interleaved samples. The comparison
    // is exact: at gain 1 the samples may only move, not change.
    for (std::size_t i = 0; i + late * Channels < samples.size(); ++i) {
        ASSERT_EQ(samples[i + late * Channels], original[i]) << "sample " << i;
    }
    EXPECT_EQ(limiter.Gain(), 1.0f);
}

TEST(LimiterTest, TheGainComesBackOnceTheLoudPartHasPassedAndIsProcessedInAnyBlockSizes) {
    Engine::Limiter whole(Rate, Channels);
    Engine::Limiter blocks(Rate, Channels);
    std::vector<float> loud = Sine(2.0f, 300.0f, 0.3f);
    const std::vector<float> quiet = Sine(0.5f, 300.0f, 1.0f);
    loud.insert(loud.end(), quiet.begin(), quiet.end());
    std::vector<float> inBlocks = loud;
    whole.Process(loud.data(), loud.size() / Channels);
    // There are 13230 + 44100 = 57330 frames, so the last block has only 330 and std::min keeps it
    // inside the buffer.
    for (std::size_t frame = 0; frame < inBlocks.size() / Channels; frame += 1000) {
        blocks.Process(inBlocks.data() + frame * Channels, std::min<std::size_t>(1000, inBlocks.size() / Channels - frame));
    }
    EXPECT_EQ(loud, inBlocks);
    EXPECT_LT(Peak(loud, Rate * 3 / 10 - 2000), 0.9f);
    EXPECT_GT(whole.Gain(), 0.99f) << "a second after the loud part";
    EXPECT_NEAR(Peak(loud, Rate), 0.5f, 0.01f);
}

}  // namespace
