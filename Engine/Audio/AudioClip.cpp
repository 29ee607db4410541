/*
 * Takes over the name and samples by move and keeps the rate above zero, since Length() divides by
 * it.
 */
#include "Engine/Audio/AudioClip.h"

#include "Engine/Log/Log.h"

namespace Engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : _name(std::move(name)), _sampleRate(sampleRate), _samples(std::move(samples)) {
    if (_sampleRate <= 0) {
        // The message reads _name because the parameter has been moved from.
        Log::Error("Audio clip '" + _name + "' has sample rate " + std::to_string(sampleRate) + "; using " +
                   std::to_string(DefaultSampleRate));
        _sampleRate = DefaultSampleRate;
    }
}

}  // namespace Engine
