#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "Engine/Audio/AudioClip.h"

namespace Engine {

// The sound files of one folder, by name: "boom" is boom.wav there, or else boom.ogg. A clip is
// loaded on first use and kept, so every source asking for it shares one copy.
//     AudioClipLibrary sounds(world.GetAssets().Root() / "Sounds");
//     source->SetClip(sounds.Get("boom"));
//
// A name that is missing, does not load, or is not a plain file name (one with "/", "\", ".."
// or a leading ".", any of which could reach outside the folder) gives null and one warning in
// the log naming the file; asking for it again gives null without another.
class AudioClipLibrary {
public:
    explicit AudioClipLibrary(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return _folder; }
    std::shared_ptr<const AudioClip> Get(const std::string& name);

private:
    std::shared_ptr<const AudioClip> Load(const std::string& name) const;

    std::filesystem::path _folder;
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> _clips;  // null for names that failed
};

}  // namespace Engine
