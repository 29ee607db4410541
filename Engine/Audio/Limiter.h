#pragma once

#include <cstddef>
#include <vector>

namespace Engine {

// A peak limiter for the master mix. It holds the sound back by a short look-ahead, so it sees a
// peak coming and turns the gain down smoothly before it arrives; once the peaks have passed the
// gain comes back over the release time. No sample leaves louder than the ceiling. It works in
// place on interleaved float frames, on whichever thread mixes the sound.
class Limiter {
public:
    struct Settings {
        float ceilingDb = -1.0f;         // the loudest a sample may leave, below full scale
        float lookAheadSeconds = 0.003f;  // how early a peak is seen (and how late everything is heard)
        float releaseSeconds = 0.15f;    // how fast the gain comes back once the peaks have passed
    };

    Limiter(int frequency, int channels, Settings settings);
    Limiter(int frequency, int channels) : Limiter(frequency, channels, Settings{}) {}

    void Process(float* samples, std::size_t frames);

    int Channels() const { return _channels; }
    float Ceiling() const { return _ceiling; }
    // The gain applied to the frame that left last (1: untouched).
    float Gain() const { return _gain; }

private:
    int _channels;
    float _ceiling;
    float _attack;   // per frame, towards a lower gain
    float _release;  // per frame, towards a higher one
    float _gain = 1.0f;
    // The frames held back, and the gain each of them needs to stay under the ceiling.
    std::vector<float> _delay;
    std::vector<float> _needed;
    std::size_t _position = 0;
};

}  // namespace Engine
