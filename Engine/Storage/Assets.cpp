/*
 * Turns a relative asset name into file content in stages: the path is checked as text, matched
 * against the possible extensions, then resolved through its links and compared with the resolved
 * root before the file is read. LoadJson builds on LoadText, so the same checks and size limit
 * apply to it. Only the root is kept between calls, so each load reads the disk again.
 */
#include "Engine/Storage/Assets.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "Engine/Log/Log.h"
#include "Engine/Storage/FileIO.h"

namespace Engine {

namespace {

constexpr const char* kExtensions[] = {"", ".json", ".txt"};

std::filesystem::path ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // Without a readable link the working folder stands in; if that fails too, the result is an
    // empty path.
    if (error) return std::filesystem::current_path(error);
    return executable.parent_path();
}

bool IsFolder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// Asset paths name something inside the assets folder and nothing else.
bool StaysInsideRoot(const std::filesystem::path& path) {
    // Joining an absolute path to the root with operator/ would drop the root altogether, so it
    // has to be refused before Find.
    if (path.empty() || path.has_root_path()) return false;
    for (const std::filesystem::path& part : path) {
        // Whole components are compared: "a..b" passes, while "a/../b" is refused even though it
        // would stay inside.
        if (part == "..") return false;
    }
    return true;
}

// Whether a path lies inside a folder; both are canonical (absolute, no links, no "." or "..").
bool LiesInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    // Walks both paths component by component, not by characters, so /data/Assets2/x does not
    // count as inside /data/Assets: the walk stops at Assets against Assets2 with the folder not
    // used up. The second test refuses the folder itself, since something inside it has at least
    // one component more.
    const auto [inFolder, inPath] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return inFolder == folder.end() && inPath != path.end();
}

}  // namespace

std::filesystem::path Assets::DefaultRoot() {
    if (const char* fromEnvironment = std::getenv("BRACKWALL_ASSETS_DIR"); fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    const std::filesystem::path folder = ExecutableFolder();
    if (IsFolder(folder / "Assets")) return folder / "Assets";
    // Returned without a check that it exists; if it does not, the loads themselves report their
    // assets as not found.
    return folder.parent_path() / "Assets";
}

Assets::Assets(std::filesystem::path root) : _root(std::move(root)) {}

std::optional<std::string> Assets::LoadText(std::string_view path, std::size_t maxBytes) const {
    if (!StaysInsideRoot(std::filesystem::path(path))) {
        Log::Error(fmt::format("Asset '{}' refused: asset paths are relative and stay inside the assets folder", path));
        return std::nullopt;
    }
    const std::optional<std::filesystem::path> file = Find(path);
    if (!file) {
        Log::Error(fmt::format("Asset '{}' not found in '{}' (tried no extension, .json and .txt)", path,
                               _root.string()));
        return std::nullopt;
    }
    // The path stays inside as text, but a symbolic link on the way may still lead out; the file
    // read is the one its links resolve to, and that must lie inside the resolved assets folder.
    std::error_code error;
    const std::filesystem::path realRoot = std::filesystem::canonical(_root, error);
    // Skipped when the root did not resolve, so that error still holds the root's failure for the
    // message below.
    const std::filesystem::path realFile =
        error ? std::filesystem::path() : std::filesystem::canonical(*file, error);
    if (error) {
        Log::Error(
            fmt::format("Asset '{}' could not be resolved at '{}': {}", path, file->string(), error.message()));
        return std::nullopt;
    }
    if (!LiesInside(realFile, realRoot)) {
        Log::Error(fmt::format("Asset '{}' refused: '{}' leads outside the assets folder '{}'", path, file->string(),
                               _root.string()));
        return std::nullopt;
    }
    std::optional<std::string> text = ReadTextFile(realFile, maxBytes);
    if (!text) Log::Error(fmt::format("Asset '{}' could not be read from '{}'", path, file->string()));
    return text;
}

std::optional<Json> Assets::LoadJson(std::string_view path, std::size_t maxBytes, JsonText kind) const {
    const std::optional<std::string> text = LoadText(path, maxBytes);
    // LoadText has already logged the reason.
    if (!text) return std::nullopt;
    std::string error;
    std::optional<Json> json = ParseJson(*text, &error, kind);
    if (!json) Log::Error(fmt::format("Asset '{}' is not valid JSON: {}", path, error));
    return json;
}

std::optional<std::filesystem::path> Assets::Find(std::string_view path) const {
    for (const char* extension : kExtensions) {
        std::filesystem::path candidate = _root / path;
        // Appended rather than set with replace_extension, so a dot in the name survives: "map.v2"
        // is tried as "map.v2.json", not "map.json".
        candidate += extension;
        if (IsFile(candidate)) return candidate;
    }
    return std::nullopt;
}

}  // namespace Engine
