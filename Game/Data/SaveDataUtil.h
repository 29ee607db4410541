#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Storage/Json.h"

namespace Game::Util {

// What LoadJson found at the path.
enum class SavedFileState {
    Missing,     // no file: nothing to read
    Read,        // a valid record
    KeptAside,   // unreadable, and moved aside: the path is free for a fresh save
    StuckInPlace, // unreadable, and it could not be moved: nothing may be saved over it
};

// Whole-file text and JSON records in the player's data directory. Every `path` is relative to
// that directory and separates folders with "/"; missing folders are created when saving.
//
// Saves are atomic: the new text goes to a temporary file next to the target and replaces it
// only once it is complete on disk, so a crash or a full disk never leaves half a file. A
// saved record that cannot be read or parsed is moved aside under a fresh backup name before
// anything can overwrite it.
class SaveDataUtil {
public:
    SaveDataUtil() = delete;

    // The player's data directory.
    static std::filesystem::path DataPath();
    // The path inside the data directory, or nullopt (logged) for one that is empty, absolute
    // or leads out of the directory with "..".
    static std::optional<std::filesystem::path> FullPath(std::string_view path);

    static bool Exists(std::string_view path);
    // Writes text and one "\n" after it, replacing the file. A failure is logged, keeps the
    // previous file as it was and returns false.
    static bool Save(std::string_view path, std::string_view text);
    // The file's whole text. A missing file is logged as an error and gives nullopt, as does
    // one that cannot be read.
    static std::optional<std::string> Load(std::string_view path);
    // Deletes the file if it is there; false (logged) when it is there and cannot be deleted.
    static bool Delete(std::string_view path);

    // The record as compact JSON (see Engine/Storage/Json.h), saved with Save.
    template <class T>
    static bool SaveJson(std::string_view path, const T& data);
    // The record read from the file. A missing file gives nullopt quietly. A file that cannot
    // be read or is not a valid record is logged as an error, moved aside (KeepAside) and
    // gives nullopt.
    // `state`, when given, tells which of these happened.
    template <class T>
    static std::optional<T> LoadJson(std::string_view path, SavedFileState* state = nullptr);

    // Renames the file to the first free name of "<name>.corrupt", "<name>.corrupt.1",
    // "<name>.corrupt.2", ... in the same folder, so no earlier backup is overwritten. Gives the
    // backup's full path, or nullopt (logged) when the file could not be moved.
    static std::optional<std::filesystem::path> KeepAside(std::string_view path);

    // Removes the temporary files that saves of the file left behind when the process was
    // killed mid-save (".<name>.tmp-XXXXXX" beside it). Gives how many were removed.
    static int RemoveStaleTemporaryFiles(std::string_view path);

private:
    static bool SaveTextOfRecord(std::string_view path, const std::string& json);
    // The text of a file known to exist; nullopt (logged by the file layer) if it cannot be read.
    static std::optional<std::string> ReadExistingFile(std::string_view path);
    // Logs that the saved file is unusable and moves it aside; false when it could not be moved.
    static bool ReportUnreadable(std::string_view path, std::string_view reason);
};

template <class T>
bool SaveDataUtil::SaveJson(std::string_view path, const T& data) {
    return SaveTextOfRecord(path, Engine::ToJsonText(data));
}

template <class T>
std::optional<T> SaveDataUtil::LoadJson(std::string_view path, SavedFileState* state) {
    SavedFileState found = SavedFileState::Missing;
    std::optional<T> record;
    if (Exists(path)) {
        std::string error = "the file could not be read";
        if (const std::optional<std::string> text = ReadExistingFile(path)) {
            record = Engine::FromJsonText<T>(*text, &error);
        }
        if (record) {
            found = SavedFileState::Read;
        } else {
            found = ReportUnreadable(path, error) ? SavedFileState::KeptAside : SavedFileState::StuckInPlace;
        }
    }
    if (state) *state = found;
    return record;
}

}  // namespace Game::Util
