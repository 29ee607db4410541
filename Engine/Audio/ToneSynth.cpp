/*
 * Builds sounds in code by summing enveloped, optionally filtered waveforms into one growing
 * buffer of float samples. Each Add renders a tone sample by sample on top of what is already
 * there, so tones may overlap and come in any order of start time. ToClip and ToLoopClip work on
 * copies of the buffer, which leaves the mix intact for more tones or further clips; both pass
 * through MakeClip, which limits the peak.
 */
#include "Engine/Audio/ToneSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Engine/Log/Log.h"

namespace Engine {

namespace {

// The rise and decay part of the envelope, before the release.
float RiseLevel(const Envelope& envelope, float time) {
    if (envelope.attack > 0.0f && time < envelope.attack) return time / envelope.attack;
    time -= std::max(envelope.attack, 0.0f);
    const float sustain = std::clamp(envelope.sustain, 0.0f, 1.0f);
    // Falls in a straight line from 1 to the sustain level: with sustain 0.7 and decay 0.05, the
    // level 0.025 seconds after the attack is 0.85.
    if (envelope.decay > 0.0f && time < envelope.decay) return 1.0f - (1.0f - sustain) * time / envelope.decay;
    return sustain;
}

float EnvelopeLevel(const Envelope& envelope, float time, float duration) {
    const float release = std::clamp(envelope.release, 0.0f, duration);
    const float releaseStart = duration - release;
    if (time < releaseStart) return RiseLevel(envelope, time);
    if (release <= 0.0f) return 0.0f;
    // The release starts from the level reached at that moment, so there is no jump even when it
    // cuts the attack or decay short. With the default envelope and a duration of 0.2, it begins
    // at 0.15 with level 0.7, and 0.175 gives 0.35.
    return RiseLevel(envelope, releaseStart) * std::max(duration - time, 0.0f) / release;
}

// One cycle of the waveform at phase 0 to 1; each starts at 0 (or, for the square, at its
// first level) so that a tone begins cleanly under its attack.
float Wave(Waveform waveform, float phase) {
    switch (waveform) {
        case Waveform::Sine: return std::sin(2.0f * std::numbers::pi_v<float> * phase);
        case Waveform::Square: return phase < 0.5f ? 1.0f : -1.0f;
        // Rises to 1 at phase 0.25, falls through 0 at 0.5 to -1 at 0.75, then climbs back to 0.
        case Waveform::Triangle:
            if (phase < 0.25f) return 4.0f * phase;
            if (phase < 0.75f) return 2.0f - 4.0f * phase;
            return 4.0f * phase - 4.0f;
        case Waveform::Noise: return 0.0f;  // drawn by the caller
    }
    return 0.0f;
}

}  // namespace

// Zero is a state xorshift can never leave, so a zero seed becomes 1.
ToneSynth::ToneSynth(int sampleRate, std::uint32_t noiseSeed)
    : _sampleRate(sampleRate > 0 ? sampleRate : AudioClip::DefaultSampleRate), _noiseState(noiseSeed != 0 ? noiseSeed : 1) {}

float ToneSynth::NoteFrequency(int midiNote) { return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f); }

// xorshift32: cheap, and the same sounds every run.
float ToneSynth::NextNoise() {
    _noiseState ^= _noiseState << 13;
    _noiseState ^= _noiseState >> 17;
    _noiseState ^= _noiseState << 5;
    // The top 24 bits fit a float exactly; divided by 2^23 they span 0 to just under 2, so the
    // result runs from -1 to just below 1.
    return static_cast<float>(_noiseState >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

void ToneSynth::Add(const Tone& tone, float startTime) {
    if (tone.duration <= 0.0f || tone.volume <= 0.0f) return;
    const float rate = static_cast<float>(_sampleRate);
    const std::size_t first = static_cast<std::size_t>(std::lround(std::max(startTime, 0.0f) * rate));
    const std::size_t count = static_cast<std::size_t>(std::lround(tone.duration * rate));
    if (_mix.size() < first + count) _mix.resize(first + count, 0.0f);

    // Frequencies stay at or below half the sample rate, so the phase advances by at most half a
    // cycle per sample.
    const float nyquist = rate / 2.0f;
    const float startFrequency = std::clamp(tone.startFrequency, 1.0f, nyquist);
    const float endFrequency = std::clamp(tone.endFrequency, 1.0f, nyquist);
    const float sweep = endFrequency / startFrequency;
    // Share of the gap to the raw value closed at each sample; 1 passes the wave through
    // unchanged.
    const float smoothing =
        tone.lowPass > 0.0f ? 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * tone.lowPass / rate) : 1.0f;

    float phase = 0.0f;
    // Drawn for every waveform, so each added tone moves the noise sequence on.
    float held = NextNoise();
    float filtered = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const float time = static_cast<float>(i) / rate;
        // Equal times give equal frequency ratios: a sweep from 440 to 880 Hz is at about 622 Hz
        // halfway.
        const float frequency = startFrequency * std::pow(sweep, time / tone.duration);
        const float raw = tone.waveform == Waveform::Noise ? held : Wave(tone.waveform, phase);
        filtered += smoothing * (raw - filtered);
        _mix[first + i] += filtered * tone.volume * EnvelopeLevel(tone.envelope, time, tone.duration);

        phase += frequency / rate;
        if (phase >= 1.0f) {
            // Keeping the fraction carries the overshoot into the next cycle, so the pitch does
            // not drift.
            phase -= std::floor(phase);
            if (tone.waveform == Waveform::Noise) held = NextNoise();
        }
    }
}

std::shared_ptr<const AudioClip> ToneSynth::MakeClip(std::string name, std::vector<float> samples) const {
    float peak = 0.0f;
    for (float sample : samples) peak = std::max(peak, std::abs(sample));
    if (peak > Ceiling) {
        // One factor for all samples keeps their balance: a peak of 1.78 halves everything.
        // Quieter mixes are left alone.
        const float scale = Ceiling / peak;
        for (float& sample : samples) sample *= scale;
    }
    return std::make_shared<const AudioClip>(std::move(name), _sampleRate, std::move(samples));
}

std::shared_ptr<const AudioClip> ToneSynth::ToClip(std::string name) const { return MakeClip(std::move(name), _mix); }

std::shared_ptr<const AudioClip> ToneSynth::ToLoopClip(std::string name, float loopLength) const {
    const auto count = static_cast<std::size_t>(std::lround(std::max(loopLength, 0.0f) * static_cast<float>(_sampleRate)));
    if (count == 0) {
        Log::Error("Loop clip '" + name + "' needs a length above 0 seconds; made without folding");
        return ToClip(std::move(name));
    }
    std::vector<float> samples(count, 0.0f);
    // At 44100 Hz a 0.5 second loop has 22050 samples, so mix sample 22060 is added onto sample
    // 10. A mix shorter than the loop leaves silence at the end.
    for (std::size_t i = 0; i < _mix.size(); ++i) samples[i % count] += _mix[i];
    return MakeClip(std::move(name), std::move(samples));
}

}  // namespace Engine
