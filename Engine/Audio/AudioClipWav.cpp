/*
 * Encodes a clip as a complete WAV image in memory, then hands it to the atomic file writer in one
 * piece. SaveAudioClipWav checks the sample count before EncodeWav runs, because the encoder
 * narrows its sizes to 32 bits without checking.
 */
#include "Engine/Audio/AudioClipWav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "Engine/Storage/FileIO.h"

namespace Engine {

namespace {

constexpr std::uint32_t HeaderBytes = 44;  // RIFF header, format chunk, data chunk header
constexpr std::uint32_t BytesPerSample = 2;

// Appends the low `size` bytes of the value, lowest first, whatever the machine's byte order:
// 44100 (0xAC44) in 4 bytes becomes 44 AC 00 00.
void PutLittleEndian(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
}

std::int16_t ToPcm16(float sample) {
    // NaN would pass through the clamp, and converting it to an integer is undefined.
    if (std::isnan(sample)) return 0;
    const float scaled = std::round(std::clamp(sample, -1.0f, 1.0f) * 32768.0f);
    // Only the top needs a cap: 0.5 gives 16384 and -1 gives -32768, which fits, but +1 gives
    // 32768, one more than 16 bits hold.
    return static_cast<std::int16_t>(std::min(scaled, 32767.0f));
}

std::string EncodeWav(const AudioClip& clip) {
    const auto sampleRate = static_cast<std::uint32_t>(clip.SampleRate());
    const auto dataBytes = static_cast<std::uint32_t>(clip.SampleCount() * BytesPerSample);
    std::string bytes;
    bytes.reserve(HeaderBytes + dataBytes);
    bytes += "RIFF";
    // The RIFF size leaves out its own tag and size field, 8 bytes: 100 samples give 36 + 200 =
    // 236.
    PutLittleEndian(bytes, HeaderBytes - 8 + dataBytes, 4);
    bytes += "WAVE";
    bytes += "fmt ";
    PutLittleEndian(bytes, 16, 4);  // the size of a PCM format chunk
    PutLittleEndian(bytes, 1, 2);   // PCM
    PutLittleEndian(bytes, 1, 2);   // mono
    PutLittleEndian(bytes, sampleRate, 4);
    PutLittleEndian(bytes, sampleRate * BytesPerSample, 4);  // bytes a second
    PutLittleEndian(bytes, BytesPerSample, 2);               // bytes a frame
    PutLittleEndian(bytes, 8 * BytesPerSample, 2);           // bits a sample
    bytes += "data";
    PutLittleEndian(bytes, dataBytes, 4);
    for (float sample : clip.Samples()) {
        PutLittleEndian(bytes, static_cast<std::uint16_t>(ToPcm16(sample)), 2);
    }
    return bytes;
}

}  // namespace

bool SaveAudioClipWav(const AudioClip& clip, const std::filesystem::path& file, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error != nullptr) *error = "Audio file '" + file.string() + "' " + why;
        return false;
    };
    // The RIFF sizes are 32-bit: about six hours of sound at 44.1 kHz.
    constexpr std::size_t largestSampleCount = (std::numeric_limits<std::uint32_t>::max() - HeaderBytes) / BytesPerSample;
    // The limit is (4294967295 - 44) / 2 = 2147483625 samples, so header and data together still
    // fit in 32 bits.
    if (clip.SampleCount() > largestSampleCount) return fail("cannot hold " + std::to_string(clip.SampleCount()) +
                                                             " samples: a WAV file holds at most " +
                                                             std::to_string(largestSampleCount));
    if (!WriteTextFileAtomically(file, EncodeWav(clip))) return fail("could not be written (the log says why)");
    return true;
}

}  // namespace Engine
