#include "Engine/Audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include "Engine/Audio/SoundRelease.h"
#include "Engine/Log/Log.h"

namespace Engine {

namespace {

// The master mix, after every channel has been added in: through the limiter.
void LimitMasterMix(void* user, Uint8* stream, int bytes) {
    auto& limiter = *static_cast<Limiter*>(user);
    const std::size_t samples = static_cast<std::size_t>(bytes) / sizeof(float);
    limiter.Process(reinterpret_cast<float*>(stream), samples / static_cast<std::size_t>(limiter.Channels()));
}

// Linear volume to SDL_mixer's 0 to 128 scale, clamped first: 0.5 gives 64, and 1.5 gives 128.
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// ALSA's library writes its complaints about a missing sound card straight to stderr, eight
// lines at a time. While the device is being opened they are held back; the log gets one line
// saying what happened instead.
class QuietStandardError {
public:
    QuietStandardError() {
        // Text already buffered goes out before the descriptor is switched, here and again in
        // Restore, so each part lands where it was meant to.
        std::fflush(stderr);
        _saved = dup(STDERR_FILENO);
        if (_saved < 0) return;
        const int nowhere = open("/dev/null", O_WRONLY);
        // If the null device cannot be opened, stderr simply stays as it was; the saved copy is
        // still closed by Restore.
        if (nowhere >= 0) {
            dup2(nowhere, STDERR_FILENO);
            close(nowhere);
        }
    }
    ~QuietStandardError() { Restore(); }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

    // Setting the saved descriptor to -1 makes a second call, such as the destructor's, do
    // nothing.
    void Restore() {
        if (_saved < 0) return;
        std::fflush(stderr);
        dup2(_saved, STDERR_FILENO);
        close(_saved);
        _saved = -1;
    }

private:
    int _saved = -1;
};

}  // namespace

AudioSystem::AudioSystem() { Open(); }

AudioSystem::~AudioSystem() {
    if (_mixerOpen) {
        Mix_SetPostMix(nullptr, nullptr);
        Mix_CloseAudio();
    }
    if (_sdlAudioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioSystem::Open() {
    std::string failure;
    {
        QuietStandardError quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failure = SDL_GetError();
        } else {
            _sdlAudioStarted = true;
            if (Mix_OpenAudio(RequestedFrequency, AUDIO_F32SYS, 2, 1024) != 0) failure = Mix_GetError();
        }
    }
    if (!failure.empty()) {
        if (_sdlAudioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _sdlAudioStarted = false;
        Log::Warning("No sound device (" + failure + "); the game runs silent");
        return;
    }

    _mixerOpen = true;
    Uint16 format = 0;
    Mix_QuerySpec(&_format.frequency, &format, &_format.channels);
    _format.format = format;
    if (Mix_AllocateChannels(-1) < FirstChannelCount) Mix_AllocateChannels(FirstChannelCount);
    // The mixer keeps the format asked for and SDL converts for the device, so the mix is floats.
    if (_format.format == AUDIO_F32SYS) {
        _limiter = std::make_unique<Limiter>(_format.frequency, _format.channels);
        Mix_SetPostMix(LimitMasterMix, _limiter.get());
    } else {
        Log::Warning("The sound device mixes in a format other than floats; loud moments may clip");
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    _driverName = driver != nullptr ? driver : "";
    Log::Message("Sound device open: " + _driverName + ", " + std::to_string(_format.frequency) + " Hz, " +
                 std::to_string(_format.channels) + " channels");
    ReleaseSoundAtGesture();
    _heard = DevicePlays();
    if (!_heard) Log::Message("The sound device waits to be let out (a browser's first touch); playing silently until then");
}

bool AudioSystem::DevicePlays() const { return !_outputPaused && SoundReleased(); }

void AudioSystem::PauseOutput(bool paused) {
    if (!_mixerOpen || paused == _outputPaused) return;
    _outputPaused = paused;
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
    _heard = DevicePlays();
}

void AudioSystem::Update(float /*deltaTime*/, float /*unscaledDeltaTime*/) {
    if (!_mixerOpen) return;
    const bool heard = DevicePlays();
    if (heard && !_heard) Log::Message("The sound device is heard");
    _heard = heard;
}

std::unique_ptr<AudioChunk> AudioSystem::MakeChunk(const AudioClip& clip, float pitch) const {
    if (!_mixerOpen) return nullptr;
    return AudioChunk::Convert(clip, pitch, _format);
}

// Channels are started only from the main thread, so a channel found idle here is still idle
// when it is started (the mixer's thread only ever ends channels).
int AudioSystem::FreeChannel() {
    // An argument of -1 only asks for the current count and changes nothing.
    int count = Mix_AllocateChannels(-1);
    for (int channel = 0; channel < count; ++channel) {
        if (Mix_Playing(channel) == 0) return channel;
    }
    if (count >= MostChannels) return -1;
    // With all 32 channels busy the pool grows to 64 and channel 32, the first new one, is
    // returned; doubling stops at 256.
    Mix_AllocateChannels(std::clamp(count * 2, FirstChannelCount, MostChannels));
    return count;
}

int AudioSystem::StartChannel(const AudioChunk& chunk, bool loop, float volume) {
    if (!_mixerOpen) return -1;
    const int channel = FreeChannel();
    if (channel < 0) {
        // The flag is never cleared, so the warning appears once per system however many sounds
        // are dropped.
        if (!_reportedNoChannel) {
            Log::Warning("All " + std::to_string(MostChannels) + " sound channels are busy; further sounds are dropped");
            _reportedNoChannel = true;
        }
        return -1;
    }
    Mix_Volume(channel, MixerVolume(volume));  // before the start, so no sample plays at the old volume
    if (Mix_PlayChannel(channel, chunk.Native(), loop ? -1 : 0) < 0) {
        Log::Error(std::string("A sound cannot be started: ") + Mix_GetError());
        return -1;
    }
    return channel;
}

// A channel number is reused once its sound ends, so the chunk's pointer is compared too; a stale
// number then cannot affect another chunk's sound through the two methods below.
bool AudioSystem::IsChannelPlaying(int channel, const AudioChunk& chunk) const {
    if (!_mixerOpen || channel < 0 || channel >= Mix_AllocateChannels(-1)) return false;
    return Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == chunk.Native();
}

void AudioSystem::SetChannelVolume(int channel, const AudioChunk& chunk, float volume) {
    if (IsChannelPlaying(channel, chunk)) Mix_Volume(channel, MixerVolume(volume));
}

void AudioSystem::HaltChannel(int channel, const AudioChunk& chunk) {
    if (IsChannelPlaying(channel, chunk)) Mix_HaltChannel(channel);
}

}  // namespace Engine
