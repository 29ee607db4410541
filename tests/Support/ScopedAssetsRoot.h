#pragma once

#include <filesystem>
#include <system_error>

#include "Engine/Storage/Assets.h"
#include "tests/Support/TempDataDirectory.h"

namespace Testing {

// An empty temporary assets folder that the engine reads from while this lives; removed after.
class ScopedAssetsRoot {
public:
    ScopedAssetsRoot() : _path(MakeTemporaryFolder("brackwall-assets")) { Engine::Assets::SetRoot(_path); }
    ScopedAssetsRoot(const ScopedAssetsRoot&) = delete;
    ScopedAssetsRoot& operator=(const ScopedAssetsRoot&) = delete;
    ~ScopedAssetsRoot() {
        Engine::Assets::ClearRoot();
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace Testing
