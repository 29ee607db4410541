#pragma once

#include <filesystem>

namespace Engine {

// The default folder where the game keeps the player's data (settings, progress). A run given
// another (--data-dir, a temporary folder) hands it to its world (World::SetDataFolder).
class DataDirectory {
public:
    // The folder, created if missing. The first of these that is set wins:
    //   1. the environment variable BRACKWALL_DATA_DIR,
    //   2. $XDG_DATA_HOME/brackwall (only an absolute XDG_DATA_HOME counts),
    //   3. $HOME/.local/share/brackwall (the user database's home folder if HOME is unset).
    // A folder that cannot be created is logged as an error; its path is returned all the same.
    static std::filesystem::path Path();
    // Creates the folder if missing, as Path does, and gives it back.
    static std::filesystem::path Create(std::filesystem::path path);
    // The folder these rules choose: the player's own, which a tool given a folder of its own
    // still keeps away from. Not created.
    static std::filesystem::path DefaultPath();
};

}  // namespace Engine
