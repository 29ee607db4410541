#pragma once

#include <filesystem>

#include "tests/Support/ScopedEnvironment.h"

namespace Testing {

// A new, empty folder under the system's temporary folder, named after the prefix; throws when
// none can be made.
std::filesystem::path MakeTemporaryFolder(const char* prefix);

// A fresh, empty data directory for the lifetime of a test. While it lives, BRACKWALL_DATA_DIR
// names it, so DataDirectory::Path() is this folder and a world made meanwhile keeps its data
// here; afterwards the variable is put back and the folder removed with everything in it.
class TempDataDirectory {
public:
    TempDataDirectory();
    TempDataDirectory(const TempDataDirectory&) = delete;
    TempDataDirectory& operator=(const TempDataDirectory&) = delete;
    ~TempDataDirectory();

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
    ScopedEnvironment _environment;
};

}  // namespace Testing
