#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Storage/FileIO.h"
#include "Engine/Storage/Json.h"

namespace Engine {

// Data and text assets, loaded by a path relative to the assets folder and written without
// extension ("GameParameter", "Ostrel/buildVersion"): the path is tried as given, then with
// ".json", then with ".txt" appended.
class Assets {
public:
    // The assets folder. The first of these that is set wins:
    //   1. the folder given to SetRoot,
    //   2. the environment variable BRACKWALL_ASSETS_DIR,
    //   3. "Assets" in the executable's folder, or else in that folder's parent.
    static std::filesystem::path Root();
    static void SetRoot(std::filesystem::path root);
    static void ClearRoot();

    // The asset's text, or nullopt (logged, naming the asset) when it is missing, unreadable or
    // larger than maxBytes. Paths that are absolute or climb out of the assets folder with ".."
    // are refused, and so is a file that a symbolic link leads to outside the assets folder.
    static std::optional<std::string> LoadText(std::string_view path, std::size_t maxBytes = NoSizeLimit);
    // The asset parsed as JSON, or nullopt (logged with the parser's message and the line and
    // column of the fault) when it is missing, unreadable, too large or not valid JSON. The fault
    // of a Secret asset is logged by its line, column and kind, never quoting the text.
    static std::optional<Json> LoadJson(std::string_view path, std::size_t maxBytes = NoSizeLimit,
                                        JsonText kind = JsonText::Quotable);

private:
    static std::optional<std::filesystem::path> Find(const std::filesystem::path& root, std::string_view path);
};

}  // namespace Engine
