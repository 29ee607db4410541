#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace Engine {

// Whole seconds since 1970 of a file's or folder's creation (its birth time), or nothing when
// the file system does not keep it, as the browser's does not.
std::optional<std::int64_t> CreationSeconds(const std::filesystem::path& path);

}  // namespace Engine
