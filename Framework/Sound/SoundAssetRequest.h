#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class AudioClip;
}

namespace Ostrel {

// The load of one sound asset of a folder, by name: "shoot" is shoot.wav there, or else
// shoot.ogg, or else a file or folder called just "shoot" (so "shoot.wav" names the file too).
// The request is started cheaply and completes the first time it is asked whether it is done,
// on the caller's thread: the engine decodes sound files in one go, and doing it at the poll
// keeps the frame on which a clip becomes playable the same in every run.
//
// A name that could reach outside the folder (empty, absolute, with "\" or a ".." part) is
// refused: its request completes with no asset.
class SoundAssetRequest {
public:
    SoundAssetRequest(const std::filesystem::path& folder, std::string_view name);

    // Completes the load on the first call; always true.
    bool IsDone();

    // ---- Once done ----
    // Something was found for the name.
    bool HasAsset() const { return _hasAsset; }
    // The clip, when what was found is a sound file that decodes; null otherwise.
    const std::shared_ptr<const Engine::AudioClip>& AudioClip() const { return _audioClip; }
    // What was found: "AudioClip", "folder", the extension of another kind of file (".txt"),
    // "file" for one without an extension, or "damaged .wav (why)" for a sound file that does
    // not decode.
    const std::string& TypeName() const { return _typeName; }
    // Lets go of the loaded clip; sources that still play it keep their own share.
    void Release() { _audioClip.reset(); }

private:
    void Complete();

    std::filesystem::path _path;  // without the extension; empty for a refused name
    bool _done = false;
    bool _hasAsset = false;
    std::shared_ptr<const Engine::AudioClip> _audioClip;
    std::string _typeName;
};

}  // namespace Ostrel
