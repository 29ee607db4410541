/*
 * Writes small sound files into temporary folders and checks how they are found, decoded and kept.
 * WAV files are built byte by byte, so the exact samples are known; Ogg files are lossy and are
 * judged by length, peak and sign changes. The loader tests call LoadAudioClip and
 * FindAudioClipFile directly and expect an error text on failure. The library tests go through
 * AudioClipLibrary, which takes bare names, remembers its answers and reports trouble as logged
 * warnings with a null clip.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "Engine/Audio/AudioClipFiles.h"
#include "Engine/Audio/AudioClipLibrary.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/OggFile.h"
#include "tests/Support/TempDataDirectory.h"

using namespace Engine;
using Testing::WriteOgg;

namespace {

// Binary mode keeps the bytes as they are, and the string's own length lets zeros through. The
// temporary stream closes at the end of the statement, so the file is complete on return.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Lowest byte first: 22050 is 0x5622 and is written in two bytes as 22 56. `size` may be at most
// 4, the width of the value.
void PutLittleEndian(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A PCM WAV file: the RIFF header, the format chunk and the data chunk. `samples` are the stored
// values, channels interleaved: unsigned for 8 bits, signed for 16.
void WriteWav(const std::filesystem::path& file, int rate, int channels, int bits, const std::vector<int>& samples) {
    // Counts stored values of all channels, not frames: five 16 bit samples make 10 bytes.
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * bits / 8);
    std::string bytes = "RIFF";
    // The RIFF size covers what follows it: 4 bytes of "WAVE", 24 of the format chunk, 8 of the
    // data chunk's header, then the data. Ten data bytes give 46.
    PutLittleEndian(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    PutLittleEndian(bytes, 16, 4);
    PutLittleEndian(bytes, 1, 2);  // PCM
    PutLittleEndian(bytes, channels, 2);
    PutLittleEndian(bytes, rate, 4);
    // Bytes per second, then bytes per frame of all channels: stereo at 22050 Hz and 16 bits gives
    // 88200 and 4.
    PutLittleEndian(bytes, rate * channels * bits / 8, 4);
    PutLittleEndian(bytes, channels * bits / 8, 2);
    PutLittleEndian(bytes, bits, 2);
    bytes += "data";
    PutLittleEndian(bytes, dataBytes, 4);
    // The cast keeps the two's complement bits, so -16384 is stored in 16 bits as 00 C0.
    for (int sample : samples) PutLittleEndian(bytes, static_cast<std::uint32_t>(sample), bits / 8);
    WriteBytes(file, bytes);
}

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

// Zero counts as not negative, so a wave passing through it changes once: 0.5, 0, -0.5 is one
// change. Fewer than two samples give none.
int SignChanges(const std::vector<float>& samples) {
    int changes = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) changes += (samples[i - 1] < 0.0f) != (samples[i] < 0.0f);
    return changes;
}

// `stored` holds interleaved raw values and `expected` one value per frame, so for stereo it is
// half as long.
struct WavCase {
    const char* what;
    int rate;
    int channels;
    int bits;
    std::vector<int> stored;
    std::vector<float> expected;
};

TEST(AudioClipFilesTest, AWavFileLoadsAsMonoSamplesAtItsOwnRate) {
    // Signed 16 bit values are divided by 32768, so 32767 stays just below 1. Unsigned 8 bit
    // values are centred on 128: 192 gives 64 / 128 = 0.5. The last stereo frame averages 8192 and
    // -32768 to -12288, which is -0.375.
    const WavCase cases[] = {
        {"mono, 16 bits", 8000, 1, 16, {0, 16384, -16384, 32767, -32768}, {0.0f, 0.5f, -0.5f, 32767.0f / 32768, -1.0f}},
        {"stereo, 16 bits: the channels' average",
         22050,
         2,
         16,
         {16384, 0, 16384, 16384, -16384, 16384, 8192, -32768},
         {0.25f, 0.5f, 0.0f, -0.375f}},
        {"mono, 8 bits unsigned", 11025, 1, 8, {128, 192, 64, 0}, {0.0f, 0.5f, -0.5f, -1.0f}},
    };
    Testing::TempDataDirectory folder;
    for (const WavCase& c : cases) {
        SCOPED_TRACE(c.what);
        WriteWav(folder.Path() / "tone.wav", c.rate, c.channels, c.bits, c.stored);
        std::string error;
        const auto clip = LoadAudioClip(folder.Path() / "tone.wav", &error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_EQ(clip->Name(), "tone");
        EXPECT_EQ(clip->SampleRate(), c.rate);
        ASSERT_EQ(clip->SampleCount(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_FLOAT_EQ(clip->Samples()[i], c.expected[i]) << i;
    }
}

TEST(AudioClipFilesTest, AnOggFileLoadsWithItsLengthRateAndChannelsMixedDown) {
    const struct {
        const char* what;
        std::vector<float> amplitudes;
        float peak;
    } cases[] = {
        {"mono", {0.5f}, 0.5f},
        {"stereo: the channels' average", {0.6f, 0.2f}, 0.4f},
    };
    Testing::TempDataDirectory folder;
    constexpr int rate = 22050;
    constexpr int frames = rate / 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteOgg(folder.Path() / "hum.ogg", rate, frames, c.amplitudes);
        std::string error;
        const auto clip = LoadAudioClip(folder.Path() / "hum.ogg", &error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_EQ(clip->Name(), "hum");
        EXPECT_EQ(clip->SampleRate(), rate);
        EXPECT_EQ(clip->SampleCount(), static_cast<std::size_t>(frames));
        // Vorbis does not keep samples exactly, hence the tolerance. The stereo peak is (0.6 +
        // 0.2) / 2 = 0.4.
        EXPECT_NEAR(Peak(clip->Samples()), c.peak, 0.03f);
        // 220 cycles of 440 Hz in half a second, two sign changes each.
        EXPECT_NEAR(SignChanges(clip->Samples()), 440, 4);
    }
}

TEST(AudioClipFilesTest, AFileThatCannotBeDecodedIsRefusedNamingIt) {
    // The broken WAV is given its length, 20, because its text holds zeros and would otherwise end
    // at the first one.
    const struct {
        const char* file;
        std::string bytes;
    } cases[] = {
        {"noise.ogg", std::string(2000, '\x5a')},
        {"empty.ogg", ""},
        {"noise.wav", std::string("RIFF\x10\0\0\0WAVEjunkjunkjunk", 20)},
        {"song.mp3", std::string(100, '\x01')},
    };
    Testing::TempDataDirectory folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path file = folder.Path() / c.file;
        WriteBytes(file, c.bytes);
        std::string error;
        EXPECT_EQ(LoadAudioClip(file, &error), nullptr);
        // The whole path has to be in the message, not just the name of the clip.
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    }
}

TEST(AudioClipLibraryTest, FindsAClipByNameAsWavOrOggAndKeepsIt) {
    Testing::TempDataDirectory folder;
    WriteWav(folder.Path() / "boom.wav", 8000, 1, 16, {0, 16384});
    WriteOgg(folder.Path() / "hum.ogg", 22050, 2205, {0.5f});
    AudioClipLibrary library(folder.Path());

    const auto boom = library.Get("boom");
    ASSERT_NE(boom, nullptr);
    EXPECT_EQ(boom->SampleRate(), 8000);
    const auto hum = library.Get("hum");
    ASSERT_NE(hum, nullptr);
    EXPECT_EQ(hum->SampleRate(), 22050);

    // The second ask is answered from what was loaded, even with the files gone.
    std::filesystem::remove(folder.Path() / "boom.wav");
    // With both files gone a second load could only fail, so getting the same pointers shows that
    // the library kept the clips.
    std::filesystem::remove(folder.Path() / "hum.ogg");
    EXPECT_EQ(library.Get("boom"), boom);
    EXPECT_EQ(library.Get("hum"), hum);
}

// A folder may hold a clip as WAV, as Ogg or as both (the web build's pack has only the Ogg).
TEST(AudioClipFilesTest, AClipsFileIsItsWavBeforeItsOgg) {
    Testing::TempDataDirectory folder;
    WriteWav(folder.Path() / "both.wav", 8000, 1, 16, {0, 1});
    WriteOgg(folder.Path() / "both.ogg", 22050, 2205, {0.5f});
    WriteOgg(folder.Path() / "hum.ogg", 22050, 2205, {0.5f});
    // The content is a valid WAV, so only the extension can be why this file is passed over.
    WriteWav(folder.Path() / "boom.mp3", 8000, 1, 16, {0, 1});
    const struct {
        const char* name;
        const char* file;
    } cases[] = {{"both", "both.wav"}, {"hum", "hum.ogg"}, {"boom", ""}, {"none", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path found = FindAudioClipFile(folder.Path(), c.name);
        // An empty `file` means nothing is found. It is turned into an empty path by hand, since
        // joining the folder with "" gives the folder and not an empty path.
        EXPECT_EQ(found, *c.file ? folder.Path() / c.file : std::filesystem::path());
    }
}

TEST(AudioClipLibraryTest, AMissingClipGivesNullAndOneWarningNamingTheFiles) {
    Testing::TempDataDirectory folder;
    AudioClipLibrary library(folder.Path());
    Testing::LogCapture log;
    EXPECT_EQ(library.Get("splash"), nullptr);
    EXPECT_EQ(library.Get("splash"), nullptr);
    // Two asks, one entry: the miss is remembered as well, and a clip asked for again and again
    // does not fill the log.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Count(LogType::Warning, {"splash.wav", "splash.ogg", folder.Path().string()}), 1);
}

TEST(AudioClipLibraryTest, ANameThatCouldLeaveTheFolderIsRefused) {
    Testing::TempDataDirectory root;
    std::filesystem::create_directory(root.Path() / "Sounds");
    std::filesystem::create_directory(root.Path() / "Sounds" / "deep");
    // Every one of these names a file that exists, outside the folder or hidden in it.
    WriteWav(root.Path() / "secret.wav", 8000, 1, 16, {1, 2});
    WriteWav(root.Path() / "Sounds" / "deep" / "inner.wav", 8000, 1, 16, {1, 2});
    WriteWav(root.Path() / "Sounds" / ".hidden.wav", 8000, 1, 16, {1, 2});
    AudioClipLibrary library(root.Path() / "Sounds");
    // Both kinds of slash, a leading dot and the empty name are tried. A null clip alone could
    // also mean a missing file, so the warning has to say "refused".
    for (const char* name : {"../secret", "..\\secret", "deep/inner", "deep\\inner", ".hidden", "..", ""}) {
        SCOPED_TRACE(name);
        Testing::LogCapture log;
        EXPECT_EQ(library.Get(name), nullptr);
        EXPECT_EQ(log.Count(LogType::Warning, {"refused"}), 1);
    }
}

TEST(AudioClipLibraryTest, ANamedPipeOrAFolderIsRefusedWithoutWaiting) {
    Testing::TempDataDirectory folder;
    const std::filesystem::path pipe = folder.Path() / "pipe.wav";
    // Opening a pipe for reading blocks until someone opens it for writing, and nobody does here.
    // A loader that opened it before checking the file's type would hang.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_directory(folder.Path() / "folder.ogg");
    AudioClipLibrary library(folder.Path());
    for (const char* name : {"pipe", "folder"}) {
        SCOPED_TRACE(name);
        Testing::LogCapture log;
        // Loaded on another thread so that the wait can be limited to five seconds.
        auto loading = std::async(std::launch::async, [&] { return library.Get(name); });
        const bool finished = loading.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
        if (!finished) {
            // A load stuck opening the pipe goes on once a writer comes and goes, so the test
            // fails rather than hangs.
            const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
            // O_NONBLOCK makes the open fail rather than wait when no reader is there, so the
            // descriptor is checked. Closing it gives a stuck reader the end of the file.
            if (writer >= 0) ::close(writer);
        }
        EXPECT_TRUE(finished);
        // get waits for the thread to end, so the warning has been logged by the time it is
        // counted.
        EXPECT_EQ(loading.get(), nullptr);
        EXPECT_EQ(log.Count(LogType::Warning, {name, "not a regular file"}), 1);
    }
}

}  // namespace
