#include "App/RunDataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <system_error>


namespace App {

bool RunDataFolder::WantsTemporaryFolder(const Options& options) {
    if (!options.dataDir.empty()) return false;
    if (const char* fromEnvironment = std::getenv("BRACKWALL_DATA_DIR"); fromEnvironment && *fromEnvironment) {
        return false;
    }
    return options.bot || !options.replayFile.empty() || !options.screenshotFile.empty();
}

RunDataFolder::RunDataFolder(const Options& options, std::ostream& notes) {
    if (!WantsTemporaryFolder(options)) return;

    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    std::string pattern = ((error ? std::filesystem::path("/tmp") : base) / "brackwall-run-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        notes << "Cannot make a temporary folder for the run's saved data (" << std::strerror(errno)
              << "); give one with --data-dir DIR\n";
        _ok = false;
        return;
    }
    _temporary = pattern;
    notes << "Saved data of this run goes to the temporary folder " << _temporary->string()
          << ", removed at the end; your own progress is not touched (--data-dir DIR keeps it)\n";
}

RunDataFolder::~RunDataFolder() {
    if (!_temporary) return;
    std::error_code error;
    std::filesystem::remove_all(*_temporary, error);
}

}  // namespace App
