#pragma once

// What every benchmark sets up the same way: the design data, and a data folder of its own so a
// measurement never reads or writes the player's progress.

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "Engine/Storage/Assets.h"
#include "Engine/Storage/DataDirectory.h"
#include "Game/Data/GameParameter.h"

namespace BenchSupport {

// The shipped design data, from the source tree unless BRACKWALL_ASSETS_DIR names another
// folder; false when it does not load.
inline bool LoadDesignData() {
    if (std::getenv("BRACKWALL_ASSETS_DIR") == nullptr) Engine::Assets::SetRoot(BRACKWALL_SOURCE_ASSETS);
    return Game::Data::GameParameter::Load();
}

// A fresh folder under the system's temporary folder is the data folder while this lives; it is
// removed at the end. Worlds made meanwhile open their settings store in it.
class DataFolder {
public:
    explicit DataFolder(std::string_view name) : _path(std::filesystem::temp_directory_path() / name) {
        Clear();
        Engine::DataDirectory::SetOverride(_path);
    }
    ~DataFolder() {
        Engine::DataDirectory::ClearOverride();
        std::filesystem::remove_all(_path);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    // Empties it, so the next run starts from nothing saved.
    void Clear() const {
        std::filesystem::remove_all(_path);
    }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace BenchSupport
