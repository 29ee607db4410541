#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Engine/Audio/AudioChunk.h"
#include "Engine/Audio/Limiter.h"
#include "Engine/Core/WorldSystem.h"

namespace Engine {

class AudioClip;

// The sound device, opened through SDL_mixer when it is constructed and closed when it goes.
// Whoever runs the game makes one and hands it to the world (World::AddSystem); the world's
// audio sources play through it, and it closes after them, when the world goes.
//
// The mixer adds the playing sounds up in floats, which never clip, and the master mix goes
// through a limiter (Limiter.h) before the device gets it: however many sounds play at once, no
// sample leaves above -1 dBFS.
//
// Without a sound device (no card, no server, or SDL_AUDIODRIVER naming a driver that does not
// exist) the system is not available: it writes one warning to the log and the game runs
// silent. Sources then keep time on the engine clock, so they still report when they play.
//
// An open device may not be heard yet: a browser lets a page's sound out only after the player's
// first touch (SoundRelease.h), and paused output plays nothing. Until it is heard sources
// keep time silently on the clock, as without a device, and those still playing then join in
// where they are by then: the music goes on from its position, not from its start, and no
// backlog of effects bursts out at the first touch.
class AudioSystem : public WorldSystem {
public:
    static constexpr int RequestedFrequency = 44100;
    static constexpr int FirstChannelCount = 32;
    static constexpr int MostChannels = 256;

    AudioSystem();
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    bool IsAvailable() const { return _mixerOpen; }
    // Available, and the device plays out: the state at the last Update (at the open before it).
    bool IsHeard() const { return _mixerOpen && _heard; }
    // The SDL driver in use ("alsa", "pulseaudio", "dummy", ...); empty when not available.
    const std::string& DriverName() const { return _driverName; }
    const AudioChunk::DeviceFormat& Format() const { return _format; }

    // ---- For audio sources ----
    // The clip converted for this device at a pitch; null when not available or not convertible.
    std::unique_ptr<AudioChunk> MakeChunk(const AudioClip& clip, float pitch) const;
    // Starts the chunk on a free mixer channel at a linear volume (0 to 1); the channel, or -1
    // when none could be had.
    int StartChannel(const AudioChunk& chunk, bool loop, float volume);
    // Whether the channel is still playing that chunk (and not, by now, somebody else's).
    bool IsChannelPlaying(int channel, const AudioChunk& chunk) const;
    void SetChannelVolume(int channel, const AudioChunk& chunk, float volume);
    void HaltChannel(int channel, const AudioChunk& chunk);

    // Pauses or resumes the output at once: what plays holds where it is, and what starts
    // meanwhile keeps time silently and joins in on resume.
    void PauseOutput(bool paused);
    bool OutputPaused() const { return _outputPaused; }

    // Once a frame: whether the device is heard now.
    void Update(float deltaTime, float unscaledDeltaTime) override;

private:
    void Open();
    bool DevicePlays() const;
    int FreeChannel();

    bool _sdlAudioStarted = false;
    bool _mixerOpen = false;
    bool _reportedNoChannel = false;
    bool _heard = false;
    bool _outputPaused = false;
    std::string _driverName;
    AudioChunk::DeviceFormat _format;
    // Runs on the mixer's thread, which alone touches it while the device is open.
    std::unique_ptr<Limiter> _limiter;
};

}  // namespace Engine
