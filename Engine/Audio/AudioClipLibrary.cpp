/*
 * Get answers from its map and calls Load only on a miss, storing the result even when it is null.
 * A file added after a failed request is therefore not picked up by the same library. Load checks
 * the name before it touches the disk, then finds the file and decodes it.
 */
#include "Engine/Audio/AudioClipLibrary.h"

#include <utility>

#include "Engine/Audio/AudioClipFiles.h"
#include "Engine/Log/Log.h"

namespace Engine {

namespace {

// Rejects ".." anywhere, so a harmless name such as "a..b" is refused too.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name.front() != '.' && name.find_first_of("/\\") == std::string::npos &&
           name.find("..") == std::string::npos;
}

}  // namespace

AudioClipLibrary::AudioClipLibrary(std::filesystem::path folder) : _folder(std::move(folder)) {}

std::shared_ptr<const AudioClip> AudioClipLibrary::Get(const std::string& name) {
    if (auto found = _clips.find(name); found != _clips.end()) return found->second;
    return _clips[name] = Load(name);
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Load(const std::string& name) const {
    if (!IsPlainName(name)) {
        Log::Warning("Audio clip '" + name + "' refused: a clip name is a file name in '" + _folder.string() +
                     "', without '/', '\\', '..' or a leading '.'");
        return nullptr;
    }
    if (const std::filesystem::path file = FindAudioClipFile(_folder, name); !file.empty()) {
        std::string error;
        std::shared_ptr<const AudioClip> clip = LoadAudioClip(file, &error);
        // LoadAudioClip's message already names the file, so it is logged unchanged.
        if (clip == nullptr) Log::Warning(error);
        return clip;
    }
    Log::Warning("Audio clip '" + name + "' not found: no " + name + ".wav or " + name + ".ogg in '" +
                 _folder.string() + "'");
    return nullptr;
}

}  // namespace Engine
