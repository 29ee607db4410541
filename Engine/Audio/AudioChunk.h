#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct Mix_Chunk;

namespace Engine {

class AudioClip;

// The samples of a clip converted to the sound device's format, ready for a mixer channel.
// A pitch other than 1 is baked in by resampling: at pitch 2 the chunk is half as long and
// sounds an octave higher. Owned by the audio source that plays it; it must not be destroyed
// while a channel plays it (the source halts its channel first).
class AudioChunk {
public:
    struct DeviceFormat {
        int frequency = 0;
        std::uint16_t format = 0;  // an SDL audio format
        int channels = 0;
    };

    // Null (with a log entry) when the conversion fails; null without one for an empty clip.
    static std::unique_ptr<AudioChunk> Convert(const AudioClip& clip, float pitch, const DeviceFormat& device);

    ~AudioChunk();
    AudioChunk(const AudioChunk&) = delete;
    AudioChunk& operator=(const AudioChunk&) = delete;

    // The chunk from a point on (a share of its length, 0 to 1), followed with `wrap` by its
    // beginning up to that point: a sound going on from where it was, once or as a loop. Null
    // when nothing is left.
    std::unique_ptr<AudioChunk> Rest(double share, bool wrap) const;

    Mix_Chunk* Native() const { return _chunk.get(); }
    // Playing time in seconds at the device's rate.
    float Seconds() const { return _seconds; }

private:
    AudioChunk(std::vector<std::uint8_t> bytes, float seconds, std::size_t frameBytes);

    std::vector<std::uint8_t> _bytes;
    std::unique_ptr<Mix_Chunk> _chunk;  // points into _bytes
    float _seconds;
    std::size_t _frameBytes;  // one sample of every output channel
};

}  // namespace Engine
