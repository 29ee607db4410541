#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Storage/FileIO.h"
#include "Engine/Storage/Json.h"

namespace Engine {

// Data and text assets, loaded by a path relative to an assets folder and written without
// extension ("GameParameter", "Ostrel/buildVersion"): the path is tried as given, then with
// ".json", then with ".txt" appended. A run reads its world's (World::GetAssets), whose folder the
// App sets; code with no world at hand reads the program's own folder (Assets()).
class Assets {
public:
    // The program's assets folder: the environment variable BRACKWALL_ASSETS_DIR, or else
    // "Assets" in the executable's folder, or else in that folder's parent.
    static std::filesystem::path DefaultRoot();

    // The assets of a folder; the program's own by default.
    explicit Assets(std::filesystem::path root = DefaultRoot());

    const std::filesystem::path& Root() const { return _root; }

    // The asset's text, or nullopt (logged, naming the asset) when it is missing, unreadable or
    // larger than maxBytes. Paths that are absolute or climb out of the assets folder with ".."
    // are refused, and so is a file that a symbolic link leads to outside the assets folder.
    std::optional<std::string> LoadText(std::string_view path, std::size_t maxBytes = NoSizeLimit) const;
    // The asset parsed as JSON, or nullopt (logged with the parser's message and the line and
    // column of the fault) when it is missing, unreadable, too large or not valid JSON. The fault
    // of a Secret asset is logged by its line, column and kind, never quoting the text.
    std::optional<Json> LoadJson(std::string_view path, std::size_t maxBytes = NoSizeLimit,
                                 JsonText kind = JsonText::Quotable) const;

private:
    std::optional<std::filesystem::path> Find(std::string_view path) const;

    std::filesystem::path _root;
};

}  // namespace Engine
