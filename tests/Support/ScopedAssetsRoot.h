#pragma once

#include <filesystem>
#include <system_error>

#include "Engine/Storage/Assets.h"
#include "tests/Support/TempDataDirectory.h"

namespace Testing {

// An empty temporary assets folder, removed after: a test hands it to its world
// (World::SetAssetsFolder) or reads it through Assets().
class ScopedAssetsRoot {
public:
    ScopedAssetsRoot() : _path(MakeTemporaryFolder("brackwall-assets")) {}
    ScopedAssetsRoot(const ScopedAssetsRoot&) = delete;
    ScopedAssetsRoot& operator=(const ScopedAssetsRoot&) = delete;
    ~ScopedAssetsRoot() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }

    const std::filesystem::path& Path() const { return _path; }
    Engine::Assets Assets() const { return Engine::Assets(_path); }

private:
    std::filesystem::path _path;
};

}  // namespace Testing
