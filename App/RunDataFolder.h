#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>

#include "App/ExitCode.h"
#include "App/Options.h"
#include "Engine/Storage/FileLock.h"

namespace App {

// Where a run keeps its saved data, and the run's hold on it.
//
// A run that the player does not play (the bot, a replay, a screenshot) and that was given no
// folder, neither by --data-dir nor by BRACKWALL_DATA_DIR, plays in a fresh temporary folder that
// is removed when the run ends: a tool never touches the player's own progress.
//
// One data folder holds one game at a time: the run holds a lock on "brackwall.lock" inside it
// while it lives, and a second game on the same folder is refused (DataFolderInUse), as two games
// saving over each other would lose levels. A showcase or a screenshot, which only look, runs on
// a temporary copy of the folder instead. `brackwall balance` plays in folders of its own and
// takes no lock.
class RunDataFolder {
public:
    static constexpr const char* LockFileName = "brackwall.lock";

    // Makes the temporary folder when the run wants one and says so on `notes`, or holds the
    // run's folder. Without a usable folder, Ok() is false and `notes` says why in one line.
    RunDataFolder(const Options& options, std::ostream& notes);
    ~RunDataFolder();
    RunDataFolder(const RunDataFolder&) = delete;
    RunDataFolder& operator=(const RunDataFolder&) = delete;

    bool Ok() const { return _failure == Success; }
    // How the program ends when not Ok(): UsageOrFileError or DataFolderInUse.
    ExitCode Failure() const { return _failure; }
    // The temporary folder, when the run got one (fresh, or a copy of a folder in use); the run
    // hands it to its world.
    const std::optional<std::filesystem::path>& Temporary() const { return _temporary; }
    // Whether the temporary folder is a copy of the run's own folder, which another game holds.
    bool IsCopy() const { return _temporary && !_folder.empty(); }
    // The folder the run was given or chose (empty for a fresh temporary one).
    const std::filesystem::path& Folder() const { return _folder; }

    // Whether the options leave the folder to the run: the game plays itself or takes a picture,
    // and nobody named a folder.
    static bool WantsTemporaryFolder(const Options& options);

private:
    bool MakeTemporaryFolder(std::ostream& notes);
    void HoldOrShare(const std::filesystem::path& folder, const Options& options, std::ostream& notes);

    ExitCode _failure = Success;
    std::optional<std::filesystem::path> _temporary;
    std::filesystem::path _folder;
    std::optional<Engine::FileLock> _lock;
};

}  // namespace App
