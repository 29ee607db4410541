#include "App/RunDataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <system_error>

#include "Engine/Log/Log.h"
#include "Engine/Storage/DataDirectory.h"

namespace App {

namespace {

// Who holds the folder, as the refusal says it.
std::string Holder(const Engine::FileLock& lock) {
    return lock.Holder() > 0 ? " (process " + std::to_string(lock.Holder()) + ")" : std::string();
}

// Copies the folder's regular files and folders into `to`, all but the lock. A file another
// process is writing at the moment may come over half written; the copy reads it as damaged and
// starts that part afresh, which is all a look at the progress can lose.
bool CopyFolder(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error) {
    std::filesystem::recursive_directory_iterator entries(from, error);
    for (const std::filesystem::recursive_directory_iterator end; !error && entries != end; entries.increment(error)) {
        const std::filesystem::path relative = entries->path().lexically_relative(from);
        if (relative == RunDataFolder::LockFileName) continue;
        std::error_code typeError;
        if (entries->is_directory(typeError)) {
            std::filesystem::create_directories(to / relative, error);
        } else if (entries->is_regular_file(typeError)) {
            std::filesystem::copy_file(entries->path(), to / relative, error);
        }
    }
    return !error;
}

}  // namespace

bool RunDataFolder::WantsTemporaryFolder(const Options& options) {
    if (!options.dataDir.empty()) return false;
    // A variable that is set but empty counts as not set.
    if (const char* fromEnvironment = std::getenv("BRACKWALL_DATA_DIR"); fromEnvironment && *fromEnvironment) {
        return false;
    }
    return options.bot || !options.replayFile.empty() || !options.screenshotFile.empty();
}

RunDataFolder::RunDataFolder(const Options& options, std::ostream& notes) {
    if (options.dataDir.empty() && WantsTemporaryFolder(options)) {
        if (MakeTemporaryFolder(notes)) {
            notes << "Saved data of this run goes to the temporary folder " << _temporary->string()
                  << ", removed at the end; your own progress is not touched (--data-dir DIR keeps it)\n";
        }
        return;  // a folder of its own: no other game can be on it
    }
    if (options.balance) return;
    _folder = options.dataDir.empty() ? Engine::DataDirectory::Path() : Engine::DataDirectory::Create(options.dataDir);
    HoldOrShare(_folder, options, notes);
}

RunDataFolder::~RunDataFolder() {
    _lock.reset();
    if (!_temporary) return;
    std::error_code error;
    std::filesystem::remove_all(*_temporary, error);
}

bool RunDataFolder::MakeTemporaryFolder(std::ostream& notes) {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    std::string pattern = ((error ? std::filesystem::path("/tmp") : base) / "brackwall-run-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        notes << "Cannot make a temporary folder for the run's saved data (" << std::strerror(errno)
              << "); give one with --data-dir DIR\n";
        _failure = UsageOrFileError;
        return false;
    }
    _temporary = pattern;
    return true;
}

void RunDataFolder::HoldOrShare(const std::filesystem::path& folder, const Options& options, std::ostream& notes) {
    Engine::FileLock lock = Engine::FileLock::Take(folder / LockFileName);
    if (lock.GetState() == Engine::FileLock::State::Failed) {
        // A folder that takes no file takes no save either; the run says so at its saves.
        Engine::Log::Warning("Cannot lock the data folder " + folder.string() + " (" + lock.Error() +
                             "); a second game on it would not be noticed");
        return;
    }
    if (lock.Held()) {
        _lock.emplace(std::move(lock));
        return;
    }
    const std::string inUse = "data folder " + folder.string() + " is in use by another brackwall" + Holder(lock);
    const bool onlyLooks = !options.showcase.empty() || !options.screenshotFile.empty();
    if (!onlyLooks) {
        notes << "brackwall: the " << inUse << "; close it, or give this one another folder with --data-dir DIR\n";
        _failure = DataFolderInUse;
        return;
    }
    if (!MakeTemporaryFolder(notes)) return;
    std::error_code error;
    if (!CopyFolder(folder, *_temporary, error)) {
        notes << "brackwall: the " << inUse << ", and it cannot be copied (" << error.message() << ")\n";
        _failure = DataFolderInUse;
        return;
    }
    notes << "The " << inUse << "; this run plays on a temporary copy of it, " << _temporary->string()
          << ", removed at the end: what it changes is not kept\n";
}

}  // namespace App
