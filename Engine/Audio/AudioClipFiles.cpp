#include "Engine/Audio/AudioClipFiles.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include <SDL.h>
#define OV_EXCLUDE_STATIC_CALLBACKS  // we give our own, reading through SDL
#include <vorbis/vorbisfile.h>

namespace Engine {

namespace {

struct Decoded {
    int sampleRate = 0;
    std::vector<float> samples;  // mono
};

// WAV through SDL: the samples converted to mono floats at the file's own rate (SDL's stereo
// mix-down is the average of the two channels).
bool DecodeWav(SDL_RWops* source, Decoded& decoded, std::string& why) {
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV_RW(source, 0, &spec, &buffer, &length) == nullptr) {
        why = SDL_GetError();
        return false;
    }
    decoded.sampleRate = spec.freq;
    // A file without samples is an empty clip (SDL will not convert zero bytes).
    if (length == 0) {
        SDL_FreeWAV(buffer);
        return true;
    }
    SDL_AudioStream* stream = SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 1, spec.freq);
    bool converted = stream != nullptr && SDL_AudioStreamPut(stream, buffer, static_cast<int>(length)) == 0 &&
                     SDL_AudioStreamFlush(stream) == 0;
    if (converted) {
        decoded.samples.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(float));
        const int got = SDL_AudioStreamGet(stream, decoded.samples.data(),
                                           static_cast<int>(decoded.samples.size() * sizeof(float)));
        converted = got >= 0;
        if (converted) decoded.samples.resize(static_cast<std::size_t>(got) / sizeof(float));
    }
    if (!converted) why = SDL_GetError();
    SDL_FreeAudioStream(stream);
    SDL_FreeWAV(buffer);
    return converted;
}

// libvorbisfile reads the Ogg file through the same SDL file a WAV is read from. SDL_mixer
// decodes Ogg only into an opened device's format, so it is not used for this.
size_t ReadOgg(void* buffer, size_t size, size_t count, void* source) {
    return SDL_RWread(static_cast<SDL_RWops*>(source), buffer, size, count);
}

int SeekOgg(void* source, ogg_int64_t offset, int whence) {
    return SDL_RWseek(static_cast<SDL_RWops*>(source), offset, whence) < 0 ? -1 : 0;
}

long TellOgg(void* source) { return static_cast<long>(SDL_RWtell(static_cast<SDL_RWops*>(source))); }

bool DecodeOgg(SDL_RWops* source, Decoded& decoded, std::string& why) {
    const ov_callbacks callbacks{ReadOgg, SeekOgg, nullptr, TellOgg};  // no close: the caller closes the file
    OggVorbis_File vorbis;
    if (ov_open_callbacks(source, &vorbis, nullptr, 0, callbacks) != 0) {
        why = "not an Ogg Vorbis stream";
        return false;
    }
    decoded.sampleRate = static_cast<int>(ov_info(&vorbis, -1)->rate);
    if (const ogg_int64_t frames = ov_pcm_total(&vorbis, -1); frames > 0) {
        decoded.samples.reserve(static_cast<std::size_t>(frames));
    }
    bool ok = true;
    for (;;) {
        float** channels = nullptr;
        int section = 0;
        const long frames = ov_read_float(&vorbis, &channels, 4096, &section);
        if (frames == 0) break;
        if (frames < 0) {
            why = "damaged Ogg Vorbis data";
            ok = false;
            break;
        }
        // A chained file may change its channel count from one part to the next, but a clip
        // has one rate.
        const vorbis_info* info = ov_info(&vorbis, section);
        if (info->rate != decoded.sampleRate) {
            why = "its parts have different sample rates";
            ok = false;
            break;
        }
        for (long i = 0; i < frames; ++i) {
            float sum = 0.0f;
            for (int channel = 0; channel < info->channels; ++channel) sum += channels[channel][i];
            decoded.samples.push_back(sum / static_cast<float>(info->channels));
        }
    }
    ov_clear(&vorbis);
    return ok;
}

}  // namespace

std::filesystem::path FindAudioClipFile(const std::filesystem::path& folder, std::string_view name) {
    for (const char* extension : {".wav", ".ogg"}) {
        std::filesystem::path file = folder / name;
        file += extension;
        std::error_code ignored;
        if (std::filesystem::exists(file, ignored)) return file;
    }
    return {};
}

std::shared_ptr<const AudioClip> LoadAudioClip(const std::filesystem::path& file, std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<const AudioClip> {
        if (error != nullptr) *error = "Audio file '" + file.string() + "' " + why;
        return nullptr;
    };
    const std::filesystem::path extension = file.extension();
    if (extension != ".wav" && extension != ".ogg") return fail("is neither a .wav nor an .ogg file");

    // Opening a named pipe would wait for a writer, so only regular files are opened.
    std::error_code statusError;
    const std::filesystem::file_status status = std::filesystem::status(file, statusError);
    if (status.type() == std::filesystem::file_type::not_found) return fail("not found");
    if (statusError) return fail("cannot be reached: " + statusError.message());
    if (!std::filesystem::is_regular_file(status)) return fail("is not a regular file");

    SDL_RWops* source = SDL_RWFromFile(file.c_str(), "rb");
    if (source == nullptr) return fail(std::string("cannot be opened: ") + SDL_GetError());
    Decoded decoded;
    std::string why;
    const bool ok = extension == ".wav" ? DecodeWav(source, decoded, why) : DecodeOgg(source, decoded, why);
    SDL_RWclose(source);
    if (!ok) return fail("cannot be decoded: " + why);

    // Clips hold -1 to 1; lossy Ogg data can overshoot a little.
    for (float& sample : decoded.samples) sample = std::clamp(sample, -1.0f, 1.0f);
    return std::make_shared<const AudioClip>(file.stem().string(), decoded.sampleRate, std::move(decoded.samples));
}

}  // namespace Engine
