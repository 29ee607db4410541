#pragma once

#include <filesystem>

namespace Testing {

// A new, empty folder under the system's temporary folder, named after the prefix; throws when
// none can be made.
std::filesystem::path MakeTemporaryFolder(const char* prefix);

// A fresh, empty data directory for the lifetime of a test. While it lives, DataDirectory::Path()
// is this folder and a world made meanwhile opens its settings store here; afterwards the
// override is cleared and the folder removed with everything in it.
class TempDataDirectory {
public:
    TempDataDirectory();
    TempDataDirectory(const TempDataDirectory&) = delete;
    TempDataDirectory& operator=(const TempDataDirectory&) = delete;
    ~TempDataDirectory();

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace Testing
