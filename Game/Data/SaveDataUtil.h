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

// Whole-file text and JSON records in one data folder (the world's, World::DataFolder). Every
// `path` is relative to that folder and separates folders with "/"; missing folders are created
// when saving.
//
// Saves are atomic: the new text goes to a temporary file next to the target and replaces it
// only once it is complete on disk, so a crash or a full disk never leaves half a file. A
// saved record that cannot be read or parsed is moved aside under a fresh backup name before
// anything can overwrite it.
class SaveDataUtil {
public:
    explicit SaveDataUtil(std::filesystem::path dataFolder) : _dataFolder(std::move(dataFolder)) {}

    // The data folder.
    const std::filesystem::path& DataPath() const { return _dataFolder; }
    // The path inside the data directory, or nullopt (logged) for one that is empty, absolute
    // or leads out of the directory with "..".
    std::optional<std::filesystem::path> FullPath(std::string_view path) const;

    bool Exists(std::string_view path) const;
    // Writes text and one "\n" after it, replacing the file. A failure is logged, keeps the
    // previous file as it was and returns false.
    bool Save(std::string_view path, std::string_view text) const;
    // The file's whole text. A missing file is logged as an error and gives nullopt, as does
    // one that cannot be read.
    std::optional<std::string> Load(std::string_view path) const;
    // Deletes the file if it is there; false (logged) when it is there and cannot be deleted.
    bool Delete(std::string_view path) const;

    // The record as compact JSON (see Engine/Storage/Json.h), saved with Save.
    template <class T>
    bool SaveJson(std::string_view path, const T& data) const;
    // The record read from the file. A missing file gives nullopt quietly. A file that cannot
    // be read or is not a valid record is logged as an error, moved aside (KeepAside) and
    // gives nullopt.
    // `state`, when given, tells which of these happened.
    template <class T>
    std::optional<T> LoadJson(std::string_view path, SavedFileState* state = nullptr) const;

    // Renames the file to the first free name of "<name>.corrupt", "<name>.corrupt.1",
    // "<name>.corrupt.2", ... in the same folder, so no earlier backup is overwritten. Gives the
    // backup's full path, or nullopt (logged) when the file could not be moved.
    std::optional<std::filesystem::path> KeepAside(std::string_view path) const;

    // Removes the temporary files that saves of the file left behind when the process was
    // killed mid-save (".<name>.tmp-XXXXXX" beside it). Gives how many were removed.
    int RemoveStaleTemporaryFiles(std::string_view path) const;

private:
    std::filesystem::path _dataFolder;

    bool SaveTextOfRecord(std::string_view path, const std::string& json) const;
    // The text of a file known to exist; nullopt (logged by the file layer) if it cannot be read.
    std::optional<std::string> ReadExistingFile(std::string_view path) const;
    // Logs that the saved file is unusable and moves it aside; false when it could not be moved.
    bool ReportUnreadable(std::string_view path, std::string_view reason) const;
};

template <class T>
bool SaveDataUtil::SaveJson(std::string_view path, const T& data) const {
    return SaveTextOfRecord(path, Engine::ToJsonText(data));
}

template <class T>
std::optional<T> SaveDataUtil::LoadJson(std::string_view path, SavedFileState* state) const {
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
