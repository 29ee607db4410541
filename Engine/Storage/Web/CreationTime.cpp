#include "Engine/Storage/CreationTime.h"

namespace Engine {

// The browser's file system keeps modification times only.
std::optional<std::int64_t> CreationSeconds(const std::filesystem::path&) { return std::nullopt; }

}  // namespace Engine
