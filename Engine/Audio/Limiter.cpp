#include "Engine/Audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Limiter::Limiter(int frequency, int channels, Settings settings)
    : _channels(std::max(channels, 1)), _ceiling(std::pow(10.0f, settings.ceilingDb / 20.0f)) {
    const auto lookAhead = static_cast<std::size_t>(
        std::max(1.0f, std::round(settings.lookAheadSeconds * static_cast<float>(frequency))));
    _delay.assign(lookAhead * static_cast<std::size_t>(_channels), 0.0f);
    _needed.assign(lookAhead, 1.0f);
    // The gain falls most of the way (98 %) within the look-ahead, so it has nearly reached
    // what a peak needs when the peak leaves; the ceiling takes care of the rest.
    _attack = 1.0f - std::exp(-4.0f / static_cast<float>(lookAhead));
    _release = 1.0f - std::exp(-1.0f / std::max(1.0f, settings.releaseSeconds * static_cast<float>(frequency)));
}

void Limiter::Process(float* samples, std::size_t frames) {
    const auto channels = static_cast<std::size_t>(_channels);
    for (std::size_t frame = 0; frame < frames; ++frame) {
        float* in = samples + frame * channels;
        float peak = 0.0f;
        for (std::size_t c = 0; c < channels; ++c) peak = std::max(peak, std::abs(in[c]));
        const float needed = peak > _ceiling ? _ceiling / peak : 1.0f;
        // The lowest gain needed by the frame leaving now, the frames held back after it and
        // the one coming in.
        const float target = std::min(needed, *std::min_element(_needed.begin(), _needed.end()));
        _gain += (target - _gain) * (target < _gain ? _attack : _release);

        float* held = _delay.data() + _position * channels;
        for (std::size_t c = 0; c < channels; ++c) {
            const float out = std::clamp(held[c] * _gain, -_ceiling, _ceiling);
            held[c] = in[c];
            in[c] = out;
        }
        _needed[_position] = needed;
        _position = (_position + 1) % _needed.size();
    }
}

}  // namespace Engine
