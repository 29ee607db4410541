#include "Game/Flow/GameSounds.h"

#include <filesystem>
#include <string>
#include <utility>

#include "Engine/Audio/AudioClipFiles.h"
#include "Engine/Audio/ToneSynth.h"
#include "Engine/Log/Log.h"
#include "Engine/Storage/Assets.h"

namespace Game {

namespace {

using Engine::Envelope;
using Engine::Tone;
using Engine::ToneSynth;
using Engine::Waveform;

float Note(int midi) { return ToneSynth::NoteFrequency(midi); }

// A soft "pew": a falling triangle with a breath of noise on top.
std::shared_ptr<const Engine::AudioClip> MakeShoot() {
    ToneSynth synth(Engine::AudioClip::DefaultSampleRate, 11);
    synth.Add({.waveform = Waveform::Triangle, .startFrequency = 1100.0f, .endFrequency = 340.0f, .duration = 0.12f,
               .volume = 0.5f, .envelope = {.attack = 0.002f, .decay = 0.03f, .sustain = 0.55f, .release = 0.06f},
               .lowPass = 5000.0f});
    synth.Add({.waveform = Waveform::Noise, .startFrequency = 7000.0f, .endFrequency = 2500.0f, .duration = 0.05f,
               .volume = 0.12f, .envelope = {.attack = 0.001f, .decay = 0.02f, .sustain = 0.4f, .release = 0.025f},
               .lowPass = 4000.0f});
    return synth.ToClip(GameSounds::Shoot);
}

// A short thud: a dropping sine under a muffled tap.
std::shared_ptr<const Engine::AudioClip> MakeHit() {
    ToneSynth synth(Engine::AudioClip::DefaultSampleRate, 23);
    synth.Add({.waveform = Waveform::Sine, .startFrequency = 260.0f, .endFrequency = 95.0f, .duration = 0.14f,
               .volume = 0.7f, .envelope = {.attack = 0.002f, .decay = 0.04f, .sustain = 0.45f, .release = 0.07f}});
    synth.Add({.waveform = Waveform::Noise, .startFrequency = 3500.0f, .endFrequency = 900.0f, .duration = 0.06f,
               .volume = 0.25f, .envelope = {.attack = 0.001f, .decay = 0.02f, .sustain = 0.35f, .release = 0.03f},
               .lowPass = 2200.0f});
    return synth.ToClip(GameSounds::Hit);
}

// A bright two-note chime, a fifth apart, with a soft pop at its start.
std::shared_ptr<const Engine::AudioClip> MakeKill() {
    ToneSynth synth(Engine::AudioClip::DefaultSampleRate, 37);
    const Envelope bell{.attack = 0.003f, .decay = 0.08f, .sustain = 0.4f, .release = 0.08f};
    synth.Add({.waveform = Waveform::Noise, .startFrequency = 2000.0f, .endFrequency = 600.0f, .duration = 0.05f,
               .volume = 0.2f, .envelope = {.attack = 0.001f, .decay = 0.02f, .sustain = 0.3f, .release = 0.025f},
               .lowPass = 1800.0f});
    synth.Add({.startFrequency = Note(76), .endFrequency = Note(76), .duration = 0.12f, .volume = 0.4f, .envelope = bell});
    synth.Add({.waveform = Waveform::Square, .startFrequency = Note(76), .endFrequency = Note(76), .duration = 0.12f,
               .volume = 0.08f, .envelope = bell, .lowPass = 2000.0f});
    synth.Add({.startFrequency = Note(83), .endFrequency = Note(83), .duration = 0.22f, .volume = 0.4f, .envelope = bell},
              0.09f);
    synth.Add({.waveform = Waveform::Square, .startFrequency = Note(83), .endFrequency = Note(83), .duration = 0.22f,
               .volume = 0.08f, .envelope = bell, .lowPass = 2500.0f},
              0.09f);
    return synth.ToClip(GameSounds::Kill);
}

// A low, sliding "womp": something slipped past.
std::shared_ptr<const Engine::AudioClip> MakeThrough() {
    ToneSynth synth(Engine::AudioClip::DefaultSampleRate, 41);
    const Envelope slide{.attack = 0.01f, .decay = 0.1f, .sustain = 0.6f, .release = 0.15f};
    synth.Add({.waveform = Waveform::Triangle, .startFrequency = Note(67), .endFrequency = Note(55), .duration = 0.38f,
               .volume = 0.45f, .envelope = slide, .lowPass = 1800.0f});
    synth.Add({.startFrequency = Note(55), .endFrequency = Note(43), .duration = 0.38f, .volume = 0.3f, .envelope = slide});
    return synth.ToClip(GameSounds::Through);
}

// A rising major arpeggio that lands on the octave and rings out.
std::shared_ptr<const Engine::AudioClip> MakeLevelComplete() {
    ToneSynth synth(Engine::AudioClip::DefaultSampleRate, 53);
    const Envelope pluck{.attack = 0.004f, .decay = 0.1f, .sustain = 0.5f, .release = 0.1f};
    const Envelope ring{.attack = 0.006f, .decay = 0.2f, .sustain = 0.45f, .release = 0.35f};
    const int notes[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) {
        const float at = 0.11f * static_cast<float>(i);
        synth.Add({.startFrequency = Note(notes[i]), .endFrequency = Note(notes[i]), .duration = 0.26f, .volume = 0.32f,
                   .envelope = pluck},
                  at);
        synth.Add({.waveform = Waveform::Triangle, .startFrequency = Note(notes[i] - 12),
                   .endFrequency = Note(notes[i] - 12), .duration = 0.26f, .volume = 0.14f, .envelope = pluck},
                  at);
    }
    synth.Add({.startFrequency = Note(84), .endFrequency = Note(84), .duration = 0.7f, .volume = 0.36f, .envelope = ring},
              0.33f);
    synth.Add({.waveform = Waveform::Triangle, .startFrequency = Note(72), .endFrequency = Note(72), .duration = 0.7f,
               .volume = 0.16f, .envelope = ring},
              0.33f);
    return synth.ToClip(GameSounds::LevelComplete);
}

// Four bars at 120 beats a minute over C, A minor, F and G: a plucked arpeggio, a soft bass on
// the first and third beats and a quiet tick on the off-beats. Eight seconds, looping.
std::shared_ptr<const Engine::AudioClip> MakeMusic() {
    constexpr float beat = 0.5f;
    constexpr float bar = 4.0f * beat;
    ToneSynth synth(Engine::AudioClip::DefaultSampleRate, 67);
    const Envelope pluck{.attack = 0.006f, .decay = 0.12f, .sustain = 0.35f, .release = 0.08f};
    const Envelope bassShape{.attack = 0.01f, .decay = 0.15f, .sustain = 0.6f, .release = 0.12f};
    const Envelope tick{.attack = 0.001f, .decay = 0.01f, .sustain = 0.3f, .release = 0.015f};

    const int bassNotes[] = {48, 45, 41, 43};
    const int arpeggios[4][8] = {
        {72, 76, 79, 84, 79, 76, 72, 79},
        {69, 72, 76, 81, 76, 72, 69, 76},
        {65, 69, 72, 77, 72, 69, 65, 72},
        {67, 71, 74, 79, 74, 71, 67, 74},
    };
    for (int b = 0; b < 4; ++b) {
        const float barStart = bar * static_cast<float>(b);
        for (int step = 0; step < 8; ++step) {
            const float at = barStart + beat / 2.0f * static_cast<float>(step);
            const int note = arpeggios[b][step];
            synth.Add({.startFrequency = Note(note), .endFrequency = Note(note), .duration = 0.24f, .volume = 0.15f,
                       .envelope = pluck},
                      at);
        }
        for (int half = 0; half < 2; ++half) {
            const float at = barStart + 2.0f * beat * static_cast<float>(half);
            synth.Add({.waveform = Waveform::Triangle, .startFrequency = Note(bassNotes[b]),
                       .endFrequency = Note(bassNotes[b]), .duration = 0.9f, .volume = 0.26f, .envelope = bassShape,
                       .lowPass = 900.0f},
                      at);
        }
        for (int offBeat = 0; offBeat < 4; ++offBeat) {
            const float at = barStart + beat * (static_cast<float>(offBeat) + 0.5f);
            synth.Add({.waveform = Waveform::Noise, .startFrequency = 9000.0f, .endFrequency = 9000.0f, .duration = 0.03f,
                       .volume = 0.05f, .envelope = tick, .lowPass = 6000.0f},
                      at);
        }
    }
    return synth.ToLoopClip(GameSounds::Music, 4.0f * bar);
}

using Maker = std::shared_ptr<const Engine::AudioClip> (*)();

// Every sound of the game and how the synthesiser makes it.
const std::pair<const char*, Maker> Makers[] = {
    {GameSounds::Shoot, MakeShoot},
    {GameSounds::Hit, MakeHit},
    {GameSounds::Kill, MakeKill},
    {GameSounds::Through, MakeThrough},
    {GameSounds::LevelComplete, MakeLevelComplete},
    {GameSounds::Music, MakeMusic},
};

}  // namespace

std::map<std::string, std::shared_ptr<const Engine::AudioClip>> GameSounds::Synthesise() {
    std::map<std::string, std::shared_ptr<const Engine::AudioClip>> clips;
    for (const auto& [name, make] : Makers) clips.emplace(name, make());
    return clips;
}

std::map<std::string, std::shared_ptr<const Engine::AudioClip>> GameSounds::Load(const std::filesystem::path& folder) {
    std::map<std::string, std::shared_ptr<const Engine::AudioClip>> clips;
    for (const auto& [name, make] : Makers) {
        std::string error;
        std::shared_ptr<const Engine::AudioClip> clip = Engine::LoadAudioClip(folder / (std::string(name) + ".wav"), &error);
        if (!clip) {
            // The synthesiser makes the same sound, only slower.
            Engine::Log::Message(error + "; the sound is synthesised instead");
            clip = make();
        }
        clips.emplace(name, std::move(clip));
    }
    return clips;
}

const std::map<std::string, std::shared_ptr<const Engine::AudioClip>>& GameSounds::Clips() {
    static const std::map<std::string, std::shared_ptr<const Engine::AudioClip>> clips =
        Load(Engine::Assets::Root() / "Sounds");
    return clips;
}

std::vector<SoundData> GameSounds::List() {
    const auto& clips = Clips();
    auto entry = [&clips](const char* name, float volume, bool loop) {
        SoundData data;
        data.name = name;
        data.clip = clips.at(name);
        data.volume = volume;
        data.loop = loop;
        return data;
    };
    // The mix: the shot, the sound of every swipe, leads; hits and kills answer it a little
    // softer, so a fast series of shots stays readable; the music sits well under all of them
    // (its loudest moments at least 9 dB below the quietest effect's).
    return {
        entry(Shoot, 0.9f, false),   entry(Hit, 0.7f, false),          entry(Kill, 0.75f, false),
        entry(Through, 0.7f, false), entry(LevelComplete, 0.8f, false), entry(Music, 0.28f, true),
    };
}

}  // namespace Game
