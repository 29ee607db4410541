#pragma once

#include <filesystem>

namespace Engine {

// The folder where the game keeps the player's data (settings, progress).
class DataDirectory {
public:
    // The folder, created if missing. The first of these that is set wins:
    //   1. the override set by the program (the --data-dir option),
    //   2. the environment variable BRACKWALL_DATA_DIR,
    //   3. $XDG_DATA_HOME/brackwall (only an absolute XDG_DATA_HOME counts),
    //   4. $HOME/.local/share/brackwall (the user database's home folder if HOME is unset).
    // A folder that cannot be created is logged as an error; its path is returned all the same.
    static std::filesystem::path Path();

    // The folder the rules after the override choose (2 to 4): the player's own, which a tool
    // given a folder of its own still keeps away from. Not created.
    static std::filesystem::path DefaultPath();

    // An empty path sets no override.
    static void SetOverride(std::filesystem::path path);
    static void ClearOverride();

private:
    static std::filesystem::path Resolve();
};

}  // namespace Engine
