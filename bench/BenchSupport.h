#pragma once

// What every benchmark sets up the same way: the design data, and a data folder of its own so a
// measurement never reads or writes the player's progress.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

#include "Engine/Storage/Assets.h"
#include "Game/Data/GameParameter.h"

namespace BenchSupport {

// The shipped assets: the source tree's unless BRACKWALL_ASSETS_DIR names another folder.
inline Engine::Assets ShippedAssets() {
    return std::getenv("BRACKWALL_ASSETS_DIR") == nullptr ? Engine::Assets(BRACKWALL_SOURCE_ASSETS) : Engine::Assets();
}

// Whether the shipped design data loads.
inline bool LoadDesignData() { return Game::Data::GameParameter::Load(ShippedAssets()) != nullptr; }

// A fresh folder under the system's temporary folder is the data folder while this lives (the
// benchmark's environment names it in BRACKWALL_DATA_DIR, so worlds made meanwhile keep their
// data there); it is removed at the end. Its name ends in the process's id, so that benchmarks
// run at the same time keep apart.
class DataFolder {
public:
    explicit DataFolder(std::string_view name)
        : _path(std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()))) {
        Clear();
        ::setenv("BRACKWALL_DATA_DIR", _path.c_str(), 1);
    }
    ~DataFolder() {
        ::unsetenv("BRACKWALL_DATA_DIR");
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
