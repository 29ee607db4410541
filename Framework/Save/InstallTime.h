#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace Ostrel::HyperCasual {

// When the app was installed, as the folders it made then tell: the oldest creation time of the
// data folder, its parent, the assets folder and its parent, in microseconds since 1970; the
// largest 64-bit value when none is known.
std::int64_t InstallTimestamp(const std::filesystem::path& dataFolder, const std::filesystem::path& assetsFolder);

// The folder's creation time in whole seconds since 1970, as microseconds; 0 when unknown.
std::int64_t DirectoryCreateTimestamp(const std::string& path);

}  // namespace Ostrel::HyperCasual
