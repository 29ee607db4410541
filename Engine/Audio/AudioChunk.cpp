/*
 * Turns a clip's mono float samples into bytes in the sound device's own format. Convert applies
 * pitch and sample rate together in Resample, then leaves the sample format and the channel layout
 * to an SDL audio stream. Rest cuts a new chunk out of bytes already converted, so nothing is
 * resampled again. Both finish in the private constructor, which wraps the bytes in a Mix_Chunk.
 */
#include "Engine/Audio/AudioChunk.h"

#include <algorithm>
#include <string>

#include <SDL.h>
#include <SDL_mixer.h>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Log/Log.h"

namespace Engine {

namespace {

// The clip's samples at the device's rate with the pitch applied, by linear interpolation:
// at pitch 2 every other sample is taken, so the sound is an octave higher and half as long.
std::vector<float> Resample(const AudioClip& clip, float pitch, int deviceFrequency) {
    const std::vector<float>& samples = clip.Samples();
    // Clip samples to advance per output sample. A 22050 Hz clip at pitch 1 on a 44100 Hz device
    // gives 0.5, so 1000 samples become 2000 and output 1 lies halfway between samples 0 and 1.
    const double step = static_cast<double>(clip.SampleRate()) * pitch / deviceFrequency;
    const auto count = static_cast<std::size_t>(static_cast<double>(samples.size()) / step);
    std::vector<float> resampled(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double position = static_cast<double>(i) * step;
        const auto index = std::min(static_cast<std::size_t>(position), samples.size() - 1);
        // The last sample has no successor and is blended with itself, which holds its value
        // instead of reading past the end.
        const float next = index + 1 < samples.size() ? samples[index + 1] : samples[index];
        const auto fraction = static_cast<float>(position - static_cast<double>(index));
        resampled[i] = samples[index] + (next - samples[index]) * fraction;
    }
    return resampled;
}

}  // namespace

std::unique_ptr<AudioChunk> AudioChunk::Convert(const AudioClip& clip, float pitch, const DeviceFormat& device) {
    if (clip.SampleCount() == 0 || pitch <= 0.0f || device.frequency <= 0) return nullptr;
    const std::vector<float> samples = Resample(clip, pitch, device.frequency);
    // The count is rounded down, so a tiny clip can vanish: one sample at a step of 2 gives none.
    if (samples.empty()) return nullptr;

    // The rate is already the device's, so SDL only changes the sample format and copies the
    // mono signal to every output channel.
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, 1, device.frequency, device.format,
                                                 static_cast<Uint8>(device.channels), device.frequency);
    if (stream == nullptr) {
        Log::Error("Audio clip '" + clip.Name() + "' cannot be converted for the sound device: " + SDL_GetError());
        return nullptr;
    }
    const int inputBytes = static_cast<int>(samples.size() * sizeof(float));
    std::vector<std::uint8_t> bytes;
    bool converted = SDL_AudioStreamPut(stream, samples.data(), inputBytes) == 0 && SDL_AudioStreamFlush(stream) == 0;
    if (converted) {
        // The size is asked only after the flush, which releases what the stream was still holding
        // back.
        bytes.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)));
        const int got = SDL_AudioStreamGet(stream, bytes.data(), static_cast<int>(bytes.size()));
        converted = got >= 0;
        if (converted) bytes.resize(static_cast<std::size_t>(got));
    }
    if (!converted) Log::Error("Audio clip '" + clip.Name() + "' cannot be converted for the sound device: " + SDL_GetError());
    SDL_FreeAudioStream(stream);
    if (!converted || bytes.empty()) return nullptr;

    // A frame of 16-bit stereo is 2 * 2 = 4 bytes, so at 48000 Hz 192000 bytes last one second.
    const int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(device.format) / 8) * device.channels;
    const float seconds = static_cast<float>(bytes.size()) / static_cast<float>(frameBytes * device.frequency);
    return std::unique_ptr<AudioChunk>(new AudioChunk(std::move(bytes), seconds, static_cast<std::size_t>(frameBytes)));
}

std::unique_ptr<AudioChunk> AudioChunk::Rest(double share, bool wrap) const {
    const std::size_t frames = _bytes.size() / _frameBytes;
    // The cut is counted in whole frames, so it cannot split a sample or swap channels. With 1000
    // frames, a share of 0.25 keeps frames 250 to 999, and wrap then appends 0 to 249, giving a
    // full-length loop that starts at the cut.
    const auto first = std::min(frames, static_cast<std::size_t>(std::clamp(share, 0.0, 1.0) * static_cast<double>(frames)));
    const auto split = _bytes.begin() + static_cast<std::ptrdiff_t>(first * _frameBytes);
    std::vector<std::uint8_t> bytes(split, _bytes.end());
    if (wrap) bytes.insert(bytes.end(), _bytes.begin(), split);
    if (bytes.empty()) return nullptr;
    const float seconds = _seconds * static_cast<float>(bytes.size()) / static_cast<float>(_bytes.size());
    return std::unique_ptr<AudioChunk>(new AudioChunk(std::move(bytes), seconds, _frameBytes));
}

AudioChunk::AudioChunk(std::vector<std::uint8_t> bytes, float seconds, std::size_t frameBytes)
    : _bytes(std::move(bytes)), _chunk(std::make_unique<Mix_Chunk>()), _seconds(seconds), _frameBytes(frameBytes) {
    _chunk->allocated = 0;  // the buffer is ours, not the mixer's
    // Taken from the member after the move, and valid as long as _bytes is not resized.
    _chunk->abuf = _bytes.data();
    _chunk->alen = static_cast<Uint32>(_bytes.size());
    _chunk->volume = MIX_MAX_VOLUME;
}

// Defined here because the header only declares Mix_Chunk, and unique_ptr needs the complete type
// to delete it.
AudioChunk::~AudioChunk() = default;

}  // namespace Engine
