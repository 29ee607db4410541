/*
 * Turns a raw dump of samples into floats and measures it. Read fills a capture from the file and
 * the device format; the measures then work on its samples, frequency and channels without
 * changing them. Digital silence or an empty stretch comes out as minus infinity decibels, so
 * callers must be ready for a result that is not finite.
 */
#include "Engine/Audio/DiskCapture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include <SDL.h>

namespace Engine {

namespace {

// An amplitude of 0.5 gives about -6 dB.
double Decibels(double amplitude) {
    return amplitude > 0.0 ? 20.0 * std::log10(amplitude) : -std::numeric_limits<double>::infinity();
}

}  // namespace

std::optional<DiskCapture> DiskCapture::Read(const std::filesystem::path& file,
                                               const AudioChunk::DeviceFormat& format) {
    // Zero channels would divide by zero where the partial frame is cut off below.
    if (format.channels <= 0 || (format.format != AUDIO_S16SYS && format.format != AUDIO_F32SYS)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    DiskCapture capture;
    capture.frequency = format.frequency;
    capture.channels = format.channels;
    if (format.format == AUDIO_S16SYS) {
        capture.samples.resize(bytes.size() / sizeof(std::int16_t));
        for (std::size_t i = 0; i < capture.samples.size(); ++i) {
            std::int16_t value = 0;
            std::memcpy(&value, bytes.data() + i * sizeof value, sizeof value);
            if (value == std::numeric_limits<std::int16_t>::max() || value == std::numeric_limits<std::int16_t>::min()) {
                ++capture.fullScaleSamples;
            }
            // Dividing by 32768 maps -32768 to exactly -1 but 32767 to just under 1, so full scale
            // is tested on the integers.
            capture.samples[i] = static_cast<float>(value) / 32768.0f;
        }
    } else {
        capture.samples.resize(bytes.size() / sizeof(float));
        std::memcpy(capture.samples.data(), bytes.data(), capture.samples.size() * sizeof(float));
        capture.fullScaleSamples = static_cast<std::size_t>(
            std::count_if(capture.samples.begin(), capture.samples.end(), [](float s) { return std::abs(s) >= 1.0f; }));
    }
    // A frame the driver had not finished writing is left out.
    capture.samples.resize(capture.samples.size() / static_cast<std::size_t>(capture.channels) *
                           static_cast<std::size_t>(capture.channels));
    return capture;
}

double DiskCapture::Seconds() const {
    if (frequency <= 0 || channels <= 0) return 0.0;
    return static_cast<double>(samples.size()) / channels / frequency;
}

double DiskCapture::PeakDbfs() const {
    float peak = 0.0f;
    for (float sample : samples) peak = std::max(peak, std::abs(sample));
    return Decibels(peak);
}

double DiskCapture::RmsDbfs(double fromSeconds, double toSeconds) const {
    const auto frames = samples.size() / static_cast<std::size_t>(std::max(channels, 1));
    // Times outside the capture are pulled to its ends: a negative one becomes frame 0, one past
    // the end the frame count.
    const auto frameAt = [&](double seconds) {
        return std::min(frames, static_cast<std::size_t>(std::max(seconds, 0.0) * frequency));
    };
    const std::size_t from = frameAt(fromSeconds), to = frameAt(toSeconds);
    if (to <= from) return -std::numeric_limits<double>::infinity();
    double sum = 0.0;
    for (std::size_t frame = from; frame < to; ++frame) {
        double mono = 0.0;
        // Channels are averaged before squaring, so opposite ones cancel: 0.5 and -0.5 in one
        // frame add nothing to the sum.
        for (int c = 0; c < channels; ++c) mono += samples[frame * static_cast<std::size_t>(channels) + c];
        mono /= channels;
        sum += mono * mono;
    }
    return Decibels(std::sqrt(sum / static_cast<double>(to - from)));
}

}  // namespace Engine
