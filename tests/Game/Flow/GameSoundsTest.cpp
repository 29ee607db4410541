/*
 * Measures the game's sound clips as plain sample data, without playing them. Each row of a table
 * names a clip, which is looked up in the shared map and checked for length, loudness, peak and
 * quiet ends. The music is also compared with shifted copies of itself, and the play list is tied
 * back to the same clip objects. The table's row count is the expected size of the list, so a
 * sound added to the list needs a row as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Game/Flow/GameSounds.h"

using Game::GameSounds;

namespace {

struct Expected {
    const char* name;
    float shortest;  // seconds
    float longest;
    // Picks the end check: a looping clip's last sample is compared with its first, any other
    // clip's with silence.
    bool loops;
};

const Expected Sounds[] = {
    {GameSounds::Shoot, 0.05f, 0.4f, false},        {GameSounds::Hit, 0.05f, 0.4f, false},
    {GameSounds::Kill, 0.1f, 0.6f, false},          {GameSounds::Through, 0.2f, 1.0f, false},
    {GameSounds::LevelComplete, 0.5f, 2.5f, false}, {GameSounds::Music, 60.0f, 90.0f, true},
};

TEST(GameSoundsTest, EverySoundIsAudibleNeverClipsAndHasASensibleLength) {
    for (const Expected& expected : Sounds) {
        SCOPED_TRACE(expected.name);
        const auto found = GameSounds::Clips().find(expected.name);
        // A missing name ends the whole test here, before the end iterator could be dereferenced,
        // so the later rows go unchecked.
        ASSERT_NE(found, GameSounds::Clips().end());
        const Engine::AudioClip& clip = *found->second;
        EXPECT_EQ(clip.Name(), expected.name);
        EXPECT_GE(clip.Length(), expected.shortest);
        EXPECT_LE(clip.Length(), expected.longest);

        double energy = 0.0;
        float peak = 0.0f;
        for (float sample : clip.Samples()) {
            energy += static_cast<double>(sample) * sample;
            peak = std::max(peak, std::abs(sample));
        }
        // The root of the mean square judges the whole clip, where the peak would let one loud
        // sample pass. A steady sine of amplitude 0.1 gives about 0.071 and passes; one of 0.04
        // gives about 0.028 and fails.
        const double rms = std::sqrt(energy / static_cast<double>(clip.SampleCount()));
        EXPECT_GT(rms, 0.03) << "audible";
        EXPECT_LT(peak, 1.0f) << "no clipping";
        // No click where the sound starts or stops (for the loop: where it wraps round).
        EXPECT_LT(std::abs(clip.Samples().front()), 0.05f);
        EXPECT_LT(std::abs(clip.Samples().back() - (expected.loops ? clip.Samples().front() : 0.0f)), 0.05f);
    }
}

TEST(GameSoundsTest, TheMusicRunsAMinuteWithoutRepeatingItself) {
    // Played against itself a few bars later, the tune differs throughout: it is not a short
    // loop written out several times.
    const Engine::AudioClip& music = *GameSounds::Clips().at(GameSounds::Music);
    const std::vector<float>& samples = music.Samples();
    // Two seconds of samples, so 88200 at a rate of 44100, for example.
    const auto bar = static_cast<std::size_t>(2.0f * static_cast<float>(music.SampleRate()));
    for (std::size_t shift = bar; shift < samples.size(); shift += bar) {
        SCOPED_TRACE("shifted by " + std::to_string(shift / bar) + " bars");
        double energy = 0.0, difference = 0.0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // The index wraps round, so every shift compares the full length and both copies hold
            // the same energy.
            const float other = samples[(i + shift) % samples.size()];
            energy += static_cast<double>(samples[i]) * samples[i];
            difference += static_cast<double>(samples[i] - other) * (samples[i] - other);
        }
        // With equal energies the difference is twice the energy minus twice the correlation. An
        // exact repeat gives 0 and unrelated stretches about 2 times the energy, so the limit of
        // 0.5 fails once the correlation reaches 0.75 of the energy.
        EXPECT_GT(difference, 0.5 * energy);
    }
}

TEST(GameSoundsTest, TheListHasEachSoundOnceAndOnlyTheMusicLoops) {
    const auto list = GameSounds::List();
    std::set<std::string> names;
    for (const Game::SoundData& entry : list) {
        SCOPED_TRACE(entry.name);
        EXPECT_TRUE(names.insert(entry.name).second) << "listed twice";
        ASSERT_NE(entry.clip, nullptr);
        // Compares pointers, not samples, so an equal copy of the clip would fail.
        EXPECT_EQ(entry.clip, GameSounds::Clips().at(entry.name)) << "clips are made once and shared";
        EXPECT_GT(entry.volume, 0.0f);
        EXPECT_LE(entry.volume, 1.0f);
        EXPECT_EQ(entry.pitch, 1.0f);
        EXPECT_EQ(entry.loop, entry.name == GameSounds::Music);
    }
    EXPECT_EQ(names.size(), std::size(Sounds));
}

}  // namespace
