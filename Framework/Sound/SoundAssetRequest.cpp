/*
 * Resolves a sound name to a file or folder and loads it if it is a sound. The constructor only
 * checks the name and joins the path; the first IsDone call runs Complete, which touches the disk
 * and fills in the result. A refused name leaves the path empty, which Complete takes as nothing
 * to look for.
 */
#include "Framework/Sound/SoundAssetRequest.h"

#include <system_error>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioClipFiles.h"

namespace Ostrel {

namespace {

bool StaysInsideFolder(std::string_view name) {
    const std::filesystem::path path(name);
    // Joining an absolute name with "/" would discard the folder. A backslash separates parts on
    // Windows only, so refusing it gives the same answer on each platform.
    if (name.empty() || path.has_root_path() || name.find('\\') != std::string_view::npos) return false;
    for (const std::filesystem::path& part : path) {
        // Whole parts are compared: "a..b" passes, while "a/../b" is refused even though it would
        // end up inside.
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

SoundAssetRequest::SoundAssetRequest(const std::filesystem::path& folder, std::string_view name) {
    if (StaysInsideFolder(name)) _path = folder / name;
}

bool SoundAssetRequest::IsDone() {
    if (!_done) Complete();
    return true;
}

void SoundAssetRequest::Complete() {
    _done = true;
    if (_path.empty()) return;
    // The sound files first, so that a folder "shoot" beside shoot.wav does not hide it.
    for (const char* extension : {".wav", ".ogg", ""}) {
        std::filesystem::path candidate = _path;
        // This appends text and replaces no extension: "hit.a" is tried as "hit.a.wav".
        candidate += extension;
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::status(candidate, error);
        // A status that could not be read counts as not existing, so the next extension is tried.
        if (!std::filesystem::exists(status)) continue;

        _hasAsset = true;
        const std::string fileExtension = candidate.extension().string();
        if (std::filesystem::is_directory(status)) {
            _typeName = "folder";
        } else if (fileExtension == ".wav" || fileExtension == ".ogg") {
            std::string why;
            _audioClip = Engine::LoadAudioClip(candidate, &why);
            _typeName = _audioClip ? "AudioClip" : "damaged " + fileExtension + " (" + why + ")";
        } else {
            _typeName = fileExtension.empty() ? "file" : fileExtension;
        }
        // The first match ends the search: a damaged shoot.wav is reported even with a shoot.ogg
        // beside it.
        return;
    }
}

}  // namespace Ostrel
