#pragma once

namespace Engine {

enum class Waveform {
    Sine,
    Square,
    Triangle,
    Noise,  // a new random level at the tone's frequency: high frequencies hiss, low ones rumble
};

// Loudness over a tone's life, as a share of its volume. The release is the tone's last
// `release` seconds, so every tone ends in silence within its duration.
struct Envelope {
    float attack = 0.005f;  // seconds from silence to full
    float decay = 0.05f;    // seconds from full down to the sustain level
    float sustain = 0.7f;   // level held until the release
    float release = 0.05f;  // seconds from there down to silence
};

// One sound of the synthesiser: a waveform sweeping from one frequency to another.
struct Tone {
    Waveform waveform = Waveform::Sine;
    float startFrequency = 440.0f;  // Hz
    float endFrequency = 440.0f;    // Hz at the end; the sweep is even in musical steps
    float duration = 0.2f;          // seconds
    float volume = 0.5f;            // peak, linear
    Envelope envelope;
    float lowPass = 0.0f;  // cut-off in Hz of a gentle filter that softens the tone; 0 for none
};

}  // namespace Engine
