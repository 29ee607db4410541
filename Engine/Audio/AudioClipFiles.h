#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Audio/AudioClip.h"

namespace Engine {

// A clip decoded from a sound file: a ".wav" (any encoding SDL reads: 8 to 32-bit PCM, float,
// ADPCM) or an Ogg Vorbis ".ogg". The clip keeps the file's sample rate, its channels are mixed
// down to mono by their average, and it is named after the file without its extension.
// Decoding needs no sound device, so clips load the same in a silent or headless game.
//
// Null when the file is missing, is not a regular file (a folder or a named pipe is refused
// before anything opens it, so nothing waits on a pipe), has another extension or does not
// decode; `error`, when given, then gets one line saying why, naming the file.
std::shared_ptr<const AudioClip> LoadAudioClip(const std::filesystem::path& file, std::string* error = nullptr);

// The file of the clip called `name` in the folder: "<name>.wav", or else "<name>.ogg" (the
// desktop ships its sounds as WAV, the web build as Ogg Vorbis). Empty when neither is there.
// The name is taken as a file name: callers that get it from outside check it first.
std::filesystem::path FindAudioClipFile(const std::filesystem::path& folder, std::string_view name);

}  // namespace Engine
