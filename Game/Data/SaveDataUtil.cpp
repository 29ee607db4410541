/*
 * Resolves slash-separated names to paths under one data folder, and reads, writes, deletes and
 * backs up the files there. FullPath gates these operations: a refused name ends them before the
 * disk is touched. To load a record, LoadJson asks Exists, then ReadExistingFile, and hands
 * unusable content to ReportUnreadable, which calls KeepAside to free the path. The object
 * remembers nothing but its folder, so a caller such as ProgressStore has to remember a stuck file
 * itself.
 */
#include "Game/Data/SaveDataUtil.h"

#include <system_error>

#include <fmt/format.h>

#include "Engine/Log/Log.h"
#include "Engine/Storage/FileIO.h"

namespace Game::Util {

namespace {

// A saved file is a line or two of JSON; anything far larger is not ours and is not read in.
constexpr std::size_t LargestSavedFile = 1 << 20;

// Enough for any number of crashes a player will ever see; past it the file is left in place.
constexpr int MaxBackupNumber = 10000;

// For "save.json", number 0 gives "save.json.corrupt" and number 2 gives "save.json.corrupt.2".
// The += extends the file name, where /= would add a folder level.
std::filesystem::path BackupCandidate(const std::filesystem::path& file, int number) {
    std::filesystem::path candidate = file;
    candidate += number == 0 ? std::string(".corrupt") : fmt::format(".corrupt.{}", number);
    return candidate;
}

}  // namespace

// Rebuilds the path segment by segment, so "a//./b" becomes a/b under the data folder.
std::optional<std::filesystem::path> SaveDataUtil::FullPath(std::string_view path) const {
    std::filesystem::path full = DataPath();
    bool hasSegment = false;
    bool isSafe = !path.starts_with('/');
    std::string_view rest = path;
    while (isSafe && !rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (segment.empty() || segment == ".") continue;
        // Any ".." is refused, even in "a/../b", which would end up inside the folder again.
        if (segment == "..") isSafe = false;
        full /= std::string(segment);
        hasSegment = true;
    }
    // Without a real segment, as in "" or ".", the result would be the data folder itself, so that
    // is refused too.
    if (!isSafe || !hasSegment) {
        Engine::Log::Error(fmt::format(
            "SaveDataUtil: refused the path '{}': saved files are named by a relative path inside the data directory",
            path));
        return std::nullopt;
    }
    return full;
}

bool SaveDataUtil::Exists(std::string_view path) const {
    const std::optional<std::filesystem::path> full = FullPath(path);
    if (!full) return false;
    std::error_code error;
    // The error_code overload does not throw for a failed check; such a file counts as not there.
    return std::filesystem::exists(*full, error);
}

bool SaveDataUtil::Save(std::string_view path, std::string_view text) const {
    const std::optional<std::filesystem::path> full = FullPath(path);
    if (!full) return false;
    std::string content(text);
    content += '\n';
    return Engine::WriteTextFileAtomically(*full, content);
}

std::optional<std::string> SaveDataUtil::Load(std::string_view path) const {
    const std::optional<std::filesystem::path> full = FullPath(path);
    if (!full) return std::nullopt;
    if (!Exists(path)) {
        Engine::Log::Error("次のファイルが存在しません: " + full->string());
        return std::nullopt;
    }
    return Engine::ReadTextFile(*full, LargestSavedFile);
}

bool SaveDataUtil::Delete(std::string_view path) const {
    const std::optional<std::filesystem::path> full = FullPath(path);
    if (!full) return false;
    std::error_code error;
    // Removing a file that is not there sets no error, so that case returns true.
    std::filesystem::remove(*full, error);
    if (error) {
        Engine::Log::Error(fmt::format("SaveDataUtil: could not delete '{}': {}", full->string(), error.message()));
        return false;
    }
    return true;
}

std::optional<std::filesystem::path> SaveDataUtil::KeepAside(std::string_view path) const {
    const std::optional<std::filesystem::path> full = FullPath(path);
    if (!full) return std::nullopt;
    // Both ends are included: the plain ".corrupt" name comes first, then numbers 1 to 10000.
    for (int number = 0; number <= MaxBackupNumber; ++number) {
        const std::filesystem::path backup = BackupCandidate(*full, number);
        std::error_code error;
        // A name that cannot be checked counts as taken, because the rename below could replace an
        // existing backup.
        if (std::filesystem::exists(backup, error) || error) continue;
        std::filesystem::rename(*full, backup, error);
        // A failed rename ends the search instead of trying the next number; the original then
        // keeps its name.
        if (error) {
            Engine::Log::Error(fmt::format("SaveDataUtil: could not move '{}' aside to '{}': {}", full->string(),
                                           backup.string(), error.message()));
            return std::nullopt;
        }
        return backup;
    }
    Engine::Log::Error(fmt::format("SaveDataUtil: could not move '{}' aside: every backup name up to '{}' is taken",
                                   full->string(), BackupCandidate(*full, MaxBackupNumber).string()));
    return std::nullopt;
}

bool SaveDataUtil::SaveTextOfRecord(std::string_view path, const std::string& json) const {
    // An empty text means the record could not be converted (already logged); writing it
    // would replace good data with nothing.
    if (json.empty()) {
        Engine::Log::Error(fmt::format("SaveDataUtil: '{}' not saved: the record could not be converted to JSON", path));
        return false;
    }
    return Save(path, json);
}

// Unlike Load, this does not check for a missing file first; LoadJson calls it only after Exists
// has said yes.
std::optional<std::string> SaveDataUtil::ReadExistingFile(std::string_view path) const {
    const std::optional<std::filesystem::path> full = FullPath(path);
    if (!full) return std::nullopt;
    return Engine::ReadTextFile(*full, LargestSavedFile);
}

bool SaveDataUtil::ReportUnreadable(std::string_view path, std::string_view reason) const {
    // Falls back to the name as given when FullPath refuses it, so the message can still say which
    // file was meant.
    const std::string full = FullPath(path).value_or(std::filesystem::path(path)).string();
    // The outcome becomes the state LoadJson reports: true gives KeptAside, false gives
    // StuckInPlace, on which ProgressStore stops saving.
    const std::optional<std::filesystem::path> backup = KeepAside(path);
    if (backup) {
        Engine::Log::Error(fmt::format("SaveDataUtil: the saved file '{}' could not be read ({}); it was kept as '{}'",
                                       full, reason, backup->string()));
        return true;
    }
    Engine::Log::Error(fmt::format(
        "SaveDataUtil: the saved file '{}' could not be read ({}) and could not be moved aside either; "
        "it is left as it is and nothing will be saved over it",
        full, reason));
    return false;
}

int SaveDataUtil::RemoveStaleTemporaryFiles(std::string_view path) const {
    const std::optional<std::filesystem::path> full = FullPath(path);
    // A refused path counts as nothing removed.
    return full ? Engine::RemoveStaleTemporaryFiles(*full) : 0;
}

}  // namespace Game::Util
