/*
 * Picks the folder for the player's data from the environment, then from the user's home, and last
 * from the working folder. DefaultPath only works out the path, while Path passes it through
 * Create, which makes the folder and any missing parents. A folder that cannot be made is logged
 * and does not stop the caller.
 */
#include "Engine/Storage/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "Engine/Log/Log.h"

namespace Engine {

namespace {

constexpr const char* kFolderName = "brackwall";

// An environment variable, or nullopt when it is unset or empty.
std::optional<std::filesystem::path> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::filesystem::path(value);
}

std::optional<std::filesystem::path> HomeFolder() {
    if (auto home = Environment("HOME")) return home;
    std::vector<char> buffer(16 * 1024);
    passwd entry{};
    passwd* found = nullptr;
    // The call returns 0 with a null result when the user has no entry, so both are tested. The
    // strings of entry lie in buffer, so the returned path has to be a copy.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && *found->pw_dir != '\0') {
        return std::filesystem::path(found->pw_dir);
    }
    return std::nullopt;
}

}  // namespace

std::filesystem::path DataDirectory::Path() { return Create(DefaultPath()); }

std::filesystem::path DataDirectory::Create(std::filesystem::path path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
        Log::Error(fmt::format("Could not create the data directory '{}': {}", path.string(), error.message()));
    }
    return path;
}

std::filesystem::path DataDirectory::DefaultPath() {
    // Taken as it stands, without kFolderName appended.
    if (auto path = Environment("BRACKWALL_DATA_DIR")) return *path;
    if (auto xdg = Environment("XDG_DATA_HOME"); xdg && xdg->is_absolute()) return *xdg / kFolderName;
    if (auto home = HomeFolder()) return *home / ".local" / "share" / kFolderName;
    // No home folder at all: keep the data in the working folder rather than nowhere.
    std::error_code error;
    std::filesystem::path workingFolder = std::filesystem::current_path(error);
    if (error) workingFolder = ".";
    return workingFolder / ("." + std::string(kFolderName));
}

}  // namespace Engine
