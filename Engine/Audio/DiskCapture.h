#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

#include "Engine/Audio/AudioChunk.h"

namespace Engine {

// What SDL's disk audio driver wrote (SDL_AUDIODRIVER=disk, SDL_DISKAUDIOFILE): the device's
// interleaved samples, read as numbers from -1 to 1, with the measures a mix is judged by.
struct DiskCapture {
    int frequency = 0;
    int channels = 0;
    std::vector<float> samples;  // interleaved
    std::size_t fullScaleSamples = 0;  // samples at the format's largest value or beyond: clipped

    // A capture in the device's format: 16-bit integers or 32-bit floats. Nothing for another
    // format or a file that cannot be read.
    static std::optional<DiskCapture> Read(const std::filesystem::path& file,
                                            const AudioChunk::DeviceFormat& format);

    double Seconds() const;
    // The largest sample, in dB below full scale (0 dBFS), over every channel.
    double PeakDbfs() const;
    // The loudness of the mono mix over a stretch (seconds into the capture): its RMS in dBFS.
    double RmsDbfs(double fromSeconds, double toSeconds) const;
};

}  // namespace Engine
