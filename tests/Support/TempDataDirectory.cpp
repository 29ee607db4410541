/*
 * Makes uniquely named temporary folders and ties one to the environment variable for a test's
 * lifetime.
 */
#include "tests/Support/TempDataDirectory.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>


namespace Testing {

std::filesystem::path MakeTemporaryFolder(const char* prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so the pattern itself becomes the folder's path.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("could not create a temporary folder: " + std::string(std::strerror(errno)));
    }
    return pattern;
}

TempDataDirectory::TempDataDirectory() : _path(MakeTemporaryFolder("brackwall-test")) {
    _environment.Set("BRACKWALL_DATA_DIR", _path.string());
}

TempDataDirectory::~TempDataDirectory() {
    std::error_code ignored;
    // The variable is put back after this, when _environment is destroyed.
    std::filesystem::remove_all(_path, ignored);
}

}  // namespace Testing
