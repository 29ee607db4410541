// Clips written as WAV files and read back by the engine's own loader.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "Engine/Audio/AudioClipFiles.h"
#include "Engine/Audio/AudioClipWav.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataDirectory.h"

using namespace Engine;

namespace {

constexpr float Step = 1.0f / 32768.0f;  // one step of 16-bit PCM as the loader reads it

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::shared_ptr<const AudioClip> SaveAndLoad(const AudioClip& clip, const std::filesystem::path& file) {
    std::string error;
    EXPECT_TRUE(SaveAudioClipWav(clip, file, &error)) << error;
    const auto loaded = LoadAudioClip(file, &error);
    EXPECT_NE(loaded, nullptr) << error;
    return loaded;
}

TEST(AudioClipWavTest, AClipReadsBackWithItsRateLengthAndSamplesWithinHalfAStep) {
    // A second of a 441 Hz sine under a slow sweep, at a rate other than the default, so every
    // step of the 16-bit range near the wave's path is crossed.
    constexpr int rate = 22050;
    std::vector<float> samples(rate);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        samples[i] = 0.8f * std::sin(2.0f * std::numbers::pi_v<float> * 441.0f * t) * t;
    }
    const AudioClip clip("sweep", rate, samples);
    Testing::TempDataDirectory folder;
    const auto loaded = SaveAndLoad(clip, folder.Path() / "sweep.wav");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Name(), "sweep");
    EXPECT_EQ(loaded->SampleRate(), rate);
    ASSERT_EQ(loaded->SampleCount(), samples.size());
    float worst = 0.0f;
    for (std::size_t i = 0; i < samples.size(); ++i) worst = std::max(worst, std::abs(loaded->Samples()[i] - samples[i]));
    EXPECT_LE(worst, Step / 2.0f);
    EXPECT_GT(worst, 0.0f) << "the samples went through 16 bits";
}

TEST(AudioClipWavTest, SamplesAtAndBeyondTheEndsOfTheRangeAreHeldToIt) {
    const struct {
        float written;
        float readBack;
    } cases[] = {
        {0.0f, 0.0f},
        {0.5f, 0.5f},
        {-1.0f, -1.0f},
        {1.0f, 1.0f - Step},  // 16-bit PCM stops one step below +1
        {1.5f, 1.0f - Step},
        {-7.0f, -1.0f},
        {std::numeric_limits<float>::infinity(), 1.0f - Step},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {0.3f * Step, 0.0f},
        {-0.7f * Step, -Step},
    };
    std::vector<float> samples;
    for (const auto& c : cases) samples.push_back(c.written);
    Testing::TempDataDirectory folder;
    const auto loaded = SaveAndLoad(AudioClip("edges", 8000, samples), folder.Path() / "edges.wav");
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->SampleCount(), samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        EXPECT_EQ(loaded->Samples()[i], cases[i].readBack) << "written " << cases[i].written;
    }
}

TEST(AudioClipWavTest, TheFileIsAPlainMono16BitPcmWav) {
    // A 16-byte PCM format chunk (tag 1, one channel, the rate, two bytes a sample), then the
    // samples, little-endian; the RIFF size counts everything after itself.
    const struct {
        const char* what;
        int rate;
        std::vector<float> samples;
        std::string bytes;
    } cases[] = {
        {"two samples at 48 kHz: 0x4000 and 0xe000",
         48000,
         {0.5f, -0.25f},
         std::string("RIFF\x28\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x80\xbb\0\0\0\x77\x01\0\x02\0\x10\0"
                     "data\x04\0\0\0\x00\x40\x00\xe0",
                     48)},
        {"no samples at 8 kHz",
         8000,
         {},
         std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x80\x3e\0\0\x02\0\x10\0"
                     "data\0\0\0\0",
                     44)},
    };
    Testing::TempDataDirectory folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path file = folder.Path() / "clip.wav";
        ASSERT_TRUE(SaveAudioClipWav(AudioClip("clip", c.rate, c.samples), file));
        EXPECT_EQ(ReadBytes(file), c.bytes);
        // And the engine's loader reads it back, an empty clip included.
        std::string error;
        const auto loaded = LoadAudioClip(file, &error);
        ASSERT_TRUE(loaded) << error;
        EXPECT_EQ(loaded->SampleRate(), c.rate);
        EXPECT_EQ(loaded->Samples().size(), c.samples.size());
    }
}

TEST(AudioClipWavTest, ANewFileReplacesTheOldAndAFailedWriteKeepsItNamingTheFile) {
    Testing::TempDataDirectory folder;
    const std::filesystem::path file = folder.Path() / "Sounds" / "beep.wav";
    ASSERT_TRUE(SaveAudioClipWav(AudioClip("beep", 8000, std::vector<float>(100, 0.25f)), file))
        << "the missing folder is made";
    ASSERT_TRUE(SaveAudioClipWav(AudioClip("beep", 8000, std::vector<float>(10, -0.5f)), file));
    auto loaded = LoadAudioClip(file);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->SampleCount(), 10u);
    EXPECT_EQ(loaded->Samples()[0], -0.5f);

    // A file stands where the target's folder should be.
    const std::filesystem::path blocked = folder.Path() / "beep.wav" / "inside.wav";
    std::ofstream(folder.Path() / "beep.wav") << "not a folder";
    Testing::LogCapture log;
    std::string error;
    EXPECT_FALSE(SaveAudioClipWav(AudioClip("inside", 8000, {0.0f}), blocked, &error));
    EXPECT_NE(error.find(blocked.string()), std::string::npos) << error;
    EXPECT_EQ(log.Count(LogType::Error, {blocked.string()}), 1) << "the log says why";

    // A folder at the target's name cannot be replaced by the file; it stays as it was.
    const std::filesystem::path folderInTheWay = folder.Path() / "taken.wav";
    std::filesystem::create_directory(folderInTheWay);
    EXPECT_FALSE(SaveAudioClipWav(AudioClip("taken", 8000, {0.0f}), folderInTheWay, &error));
    EXPECT_TRUE(std::filesystem::is_directory(folderInTheWay));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 3)
        << "no temporary file is left behind";
    loaded = LoadAudioClip(file);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->SampleCount(), 10u);
}

}  // namespace
