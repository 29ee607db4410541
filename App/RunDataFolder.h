#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>

#include "App/Options.h"

namespace App {

// Where a run keeps its saved data. A run that the player does not play (the bot, a replay, a
// screenshot) and that was given no folder, neither by --data-dir nor by BRACKWALL_DATA_DIR,
// plays in a fresh temporary folder that is removed when the run ends: a tool never touches the
// player's own progress.
class RunDataFolder {
public:
    // Makes the temporary folder when the run wants one and says so on `notes`. Without a usable
    // folder, Ok() is false and `notes` says why.
    RunDataFolder(const Options& options, std::ostream& notes);
    ~RunDataFolder();
    RunDataFolder(const RunDataFolder&) = delete;
    RunDataFolder& operator=(const RunDataFolder&) = delete;

    bool Ok() const { return _ok; }
    // The temporary folder, when the run got one; the run hands it to its world.
    const std::optional<std::filesystem::path>& Temporary() const { return _temporary; }

    // Whether the options leave the folder to the run: the game plays itself or takes a picture,
    // and nobody named a folder.
    static bool WantsTemporaryFolder(const Options& options);

private:
    bool _ok = true;
    std::optional<std::filesystem::path> _temporary;
};

}  // namespace App
