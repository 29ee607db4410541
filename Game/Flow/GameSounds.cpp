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

// MIDI numbers count semitones: 12 more is an octave up, which doubles the frequency, and 7 more
// is a fifth, as from 76 to 83 in the kill chime.
float Note(int midi) { return ToneSynth::NoteFrequency(midi); }

// A soft "pew": a falling triangle with a breath of noise on top.
std::shared_ptr<const Engine::AudioClip> MakeShoot() {
    ToneSynth synth(Engine::AudioClip::DefaultSampleRate, 11);
    synth.Add({.waveform = Waveform::Triangle, .startFrequency = 1100.0f, .endFrequency = 340.0f, .duration = 0.12f,
               .volume = 0.5f, .envelope = {.attack = 0.002f, .decay = 0.03f, .sustain = 0.55f, .release = 0.06f},
               .lowPass = 5000.0f});
    // The noise lasts 0.05 of the tone's 0.12 seconds at about a quarter of its volume setting, so
    // it colours just the start of the shot.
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
    // Both notes share this envelope, so they sound like the same bell struck twice.
    const Envelope bell{.attack = 0.003f, .decay = 0.08f, .sustain = 0.4f, .release = 0.08f};
    synth.Add({.waveform = Waveform::Noise, .startFrequency = 2000.0f, .endFrequency = 600.0f, .duration = 0.05f,
               .volume = 0.2f, .envelope = {.attack = 0.001f, .decay = 0.02f, .sustain = 0.3f, .release = 0.025f},
               .lowPass = 1800.0f});
    synth.Add({.startFrequency = Note(76), .endFrequency = Note(76), .duration = 0.12f, .volume = 0.4f, .envelope = bell});
    // Doubles the note with a square wave at a fifth of its volume, low-passed, which adds
    // brightness without a second audible voice.
    synth.Add({.waveform = Waveform::Square, .startFrequency = Note(76), .endFrequency = Note(76), .duration = 0.12f,
               .volume = 0.08f, .envelope = bell, .lowPass = 2000.0f});
    // Starts at 0.09 seconds while the first note lasts until 0.12, so the two overlap briefly.
    // The chime's last tone ends at 0.09 + 0.22 = 0.31 seconds.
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
    // Slides down 12 semitones, a full octave, over 0.38 seconds.
    synth.Add({.waveform = Waveform::Triangle, .startFrequency = Note(67), .endFrequency = Note(55), .duration = 0.38f,
               .volume = 0.45f, .envelope = slide, .lowPass = 1800.0f});
    // Begins at the note where the upper layer ends and falls an octave as well, so the two stay
    // an octave apart all the way down.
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
        // The notes start at 0, 0.11 and 0.22 seconds, and each lasts 0.26, so they ring into one
        // another.
        const float at = 0.11f * static_cast<float>(i);
        synth.Add({.startFrequency = Note(notes[i]), .endFrequency = Note(notes[i]), .duration = 0.26f, .volume = 0.32f,
                   .envelope = pluck},
                  at);
        // Doubles each note an octave lower at less than half the volume, to give the arpeggio
        // body.
        synth.Add({.waveform = Waveform::Triangle, .startFrequency = Note(notes[i] - 12),
                   .endFrequency = Note(notes[i] - 12), .duration = 0.26f, .volume = 0.14f, .envelope = pluck},
                  at);
    }
    // The start of 0.33 is the next step of the 0.11 spacing used in the loop; if that spacing
    // changes, this time and the one below must change with it.
    synth.Add({.startFrequency = Note(84), .endFrequency = Note(84), .duration = 0.7f, .volume = 0.36f, .envelope = ring},
              0.33f);
    synth.Add({.waveform = Waveform::Triangle, .startFrequency = Note(72), .endFrequency = Note(72), .duration = 0.7f,
               .volume = 0.16f, .envelope = ring},
              0.33f);
    return synth.ToClip(GameSounds::LevelComplete);
}

// The background tune: 32 bars at 120 beats a minute in C major, 64 seconds before it repeats,
// in four sections of eight bars. A states the tune over I-V-vi-IV; B answers it over the minor
// chords with a busier line and a clap on the backbeat; A comes back with a new ending that
// climbs; C breathes (no drums for four bars, long notes) and turns back to A on G. Under the
// melody a plucked arpeggio of the chord, a round bass and a soft kick keep play moving; a quiet
// tick on the off-beats keeps time. Made at 22.05 kHz: nothing in it is above 11 kHz.
namespace Tune {

constexpr float Beat = 0.5f;
constexpr float Eighth = Beat / 2.0f;
constexpr int BarsPerSection = 8;
constexpr int Hold = -1;  // the note before goes on through this eighth
constexpr int Rest = 0;

struct Chord {
    int bass;         // MIDI note of the bass
    int tones[3];     // the triad, close together around middle C
};
constexpr Chord C{48, {60, 64, 67}}, G{43, {59, 62, 67}}, Am{45, {60, 64, 69}}, F{41, {60, 65, 69}},
    Dm{50, {62, 65, 69}}, Em{40, {59, 64, 67}};

struct Bar {
    Chord chord;
    int melody[8];  // one MIDI note, Hold or Rest per eighth
};

// Four bars of the tune.
using Phrase = Bar[4];

constexpr Phrase Call{
    {C, {76, Hold, 79, Hold, 84, Hold, 79, Hold}},
    {G, {79, Hold, Hold, Hold, 74, Hold, 71, Hold}},
    {Am, {72, Hold, 76, Hold, 81, Hold, 79, Hold}},
    {F, {77, Hold, Hold, Hold, Hold, Hold, Rest, Rest}},
};
constexpr Phrase Answer{
    {C, {76, Hold, 79, Hold, 84, Hold, 86, Hold}},
    {G, {83, Hold, 79, Hold, 74, Hold, 79, Hold}},
    {F, {81, Hold, 77, Hold, 72, Hold, 74, 76}},
    {G, {74, Hold, Hold, Hold, Rest, Rest, 71, 74}},
};
constexpr Phrase MinorCall{
    {Am, {76, Hold, 72, Hold, 69, Hold, 72, 76}},
    {F, {77, Hold, Hold, 76, 77, Hold, 81, Hold}},
    {C, {79, Hold, Hold, Hold, 76, Hold, 72, Hold}},
    {G, {74, Hold, 71, Hold, 74, Hold, 79, Hold}},
};
constexpr Phrase MinorAnswer{
    {Am, {81, Hold, Hold, 79, 76, Hold, 72, Hold}},
    {F, {77, Hold, 76, Hold, 77, Hold, 81, Hold}},
    {Dm, {77, Hold, 74, Hold, 77, Hold, 81, Hold}},
    {G, {79, Hold, Hold, Hold, Hold, Hold, Hold, Rest}},
};
constexpr Phrase ClimbingAnswer{
    {C, {84, Hold, 83, Hold, 79, Hold, 76, Hold}},
    {G, {74, Hold, 79, Hold, 83, Hold, 86, Hold}},
    {F, {84, Hold, 81, Hold, 77, Hold, 81, Hold}},
    {G, {79, Hold, Hold, Hold, Hold, Hold, Rest, Rest}},
};
constexpr Phrase LongNotes{
    {F, {81, Hold, Hold, Hold, 77, Hold, Hold, Hold}},
    {G, {79, Hold, Hold, Hold, 74, Hold, Hold, Hold}},
    {Em, {76, Hold, Hold, Hold, 79, Hold, Hold, Hold}},
    {Am, {81, Hold, Hold, Hold, Hold, Hold, Hold, Rest}},
};
constexpr Phrase TurnBack{
    {F, {77, Hold, 81, Hold, 84, Hold, 81, Hold}},
    {G, {79, Hold, 83, Hold, 86, Hold, 83, Hold}},
    {C, {84, Hold, Hold, Hold, 79, Hold, 76, Hold}},
    {G, {74, Hold, Hold, Hold, 71, Hold, 74, Hold}},
};

// Eight bars: two phrases and the drums under them.
struct Section {
    const Phrase& first;
    const Phrase& second;
    bool clap;      // on beats two and four
    int quietBars;  // bars at the start without drums
};

constexpr Section Sections[] = {
    {Call, Answer, false, 0},            // A
    {MinorCall, MinorAnswer, true, 0},   // B
    {Call, ClimbingAnswer, true, 0},     // A, climbing
    {LongNotes, TurnBack, false, 4},     // C, the breather
};


// How many eighths the note starting at `step` of the bar lasts: itself and the holds after it.
int NoteLength(const Bar& bar, int step) {
    int length = 1;
    while (step + length < 8 && bar.melody[step + length] == Hold) ++length;
    return length;
}

void AddBar(ToneSynth& synth, const Bar& bar, float at, bool drums, bool clap) {
    const Envelope lead{.attack = 0.015f, .decay = 0.12f, .sustain = 0.85f, .release = 0.09f};
    const Envelope pluck{.attack = 0.005f, .decay = 0.1f, .sustain = 0.3f, .release = 0.07f};
    const Envelope round{.attack = 0.02f, .decay = 0.15f, .sustain = 0.8f, .release = 0.12f};
    const Envelope tick{.attack = 0.001f, .decay = 0.01f, .sustain = 0.3f, .release = 0.015f};
    const Envelope thump{.attack = 0.002f, .decay = 0.05f, .sustain = 0.4f, .release = 0.06f};

    // The melody: a sine with a breath of filtered square for colour.
    for (int step = 0; step < 8; ++step) {
        const int note = bar.melody[step];
        if (note == Hold || note == Rest) continue;
        const float length = Eighth * static_cast<float>(NoteLength(bar, step)) - 0.02f;
        const float start = at + Eighth * static_cast<float>(step);
        synth.Add({.startFrequency = Note(note), .endFrequency = Note(note), .duration = length, .volume = 0.2f,
                   .envelope = lead},
                  start);
        synth.Add({.waveform = Waveform::Square, .startFrequency = Note(note), .endFrequency = Note(note),
                   .duration = length, .volume = 0.045f, .envelope = lead, .lowPass = 2200.0f},
                  start);
    }
    // The arpeggio: up the triad, the octave, and back down.
    const int* t = bar.chord.tones;
    const int arpeggio[8] = {t[0], t[1], t[2], t[0] + 12, t[2], t[1], t[0], t[2]};
    for (int step = 0; step < 8; ++step) {
        synth.Add({.startFrequency = Note(arpeggio[step]), .endFrequency = Note(arpeggio[step]), .duration = 0.22f,
                   .volume = 0.085f, .envelope = pluck},
                  at + Eighth * static_cast<float>(step));
    }
    // The bass on one and three, with a push on the last eighth into the next bar.
    for (float beat : {0.0f, 2.0f}) {
        synth.Add({.waveform = Waveform::Triangle, .startFrequency = Note(bar.chord.bass),
                   .endFrequency = Note(bar.chord.bass), .duration = 0.9f, .volume = 0.19f, .envelope = round,
                   .lowPass = 900.0f},
                  at + Beat * beat);
    }
    synth.Add({.waveform = Waveform::Triangle, .startFrequency = Note(bar.chord.bass + 12),
               .endFrequency = Note(bar.chord.bass + 12), .duration = 0.2f, .volume = 0.14f, .envelope = round,
               .lowPass = 900.0f},
              at + Beat * 3.5f);
    if (!drums) return;
    for (int beat = 0; beat < 4; ++beat) {
        const float on = at + Beat * static_cast<float>(beat);
        if (beat % 2 == 0) {
            synth.Add({.startFrequency = 140.0f, .endFrequency = 48.0f, .duration = 0.14f, .volume = 0.1f,
                       .envelope = thump},
                      on);
        } else if (clap) {
            synth.Add({.waveform = Waveform::Noise, .startFrequency = 5000.0f, .endFrequency = 3000.0f, .duration = 0.09f,
                       .volume = 0.07f, .envelope = {.attack = 0.002f, .decay = 0.03f, .sustain = 0.3f, .release = 0.05f},
                       .lowPass = 3200.0f},
                      on);
        }
        synth.Add({.waveform = Waveform::Noise, .startFrequency = 9000.0f, .endFrequency = 9000.0f, .duration = 0.03f,
                   .volume = 0.045f, .envelope = tick, .lowPass = 6000.0f},
                  on + Eighth);
    }
}

}  // namespace Tune

std::shared_ptr<const Engine::AudioClip> MakeMusic() {
    constexpr int MusicSampleRate = 22050;
    ToneSynth synth(MusicSampleRate, 67);
    float at = 0.0f;
    for (const Tune::Section& section : Tune::Sections) {
        for (int bar = 0; bar < Tune::BarsPerSection; ++bar) {
            const Tune::Bar& notes = bar < 4 ? section.first[bar] : section.second[bar - 4];
            Tune::AddBar(synth, notes, at, bar >= section.quietBars, section.clap);
            at += 4.0f * Tune::Beat;
        }
    }
    return synth.ToLoopClip(GameSounds::Music, at);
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
        std::string error = std::string("Audio clip '") + name + "' has no " + name + ".wav or " + name + ".ogg in '" +
                            folder.string() + "'";
        std::shared_ptr<const Engine::AudioClip> clip;
        if (const std::filesystem::path file = Engine::FindAudioClipFile(folder, name); !file.empty()) {
            clip = Engine::LoadAudioClip(file, &error);
        }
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
        Load(Engine::Assets::DefaultRoot() / "Sounds");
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
    // softer, so a fast series of shots stays readable; the music sits under all of them (its
    // loudest moments at least 6 dB below the quietest effect's) yet stays heard in busy play,
    // about 11 dB under the effects together.
    return {
        entry(Shoot, 0.9f, false),   entry(Hit, 0.7f, false),          entry(Kill, 0.75f, false),
        entry(Through, 0.7f, false), entry(LevelComplete, 0.8f, false), entry(Music, 0.32f, true),
    };
}

}  // namespace Game
