#pragma once

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "Engine/Storage/SettingsDatabase.h"

namespace Engine {

// Small values kept by key across runs: texts, whole numbers and decimal numbers. The file is
// read once when the store opens; changes stay in memory until Save() writes them all in one
// transaction, so only saved values survive a restart.
//
// A key holds one value of one type: setting it again with another type replaces it, and a
// getter of another type than the stored one returns its default.
//
// The store never deletes a file, and never writes over a file whose settings it has not read.
//
// - No file, or an empty one: the store starts empty; the first Save() creates the file.
// - A file another program holds locked (busy): the store waits up to busyWait for it, then
//   logs a warning and goes on in memory without the file's settings. It tries again, without
//   waiting, at every getter, and, waiting up to busyWait, at Save(). Once it reads the file,
//   what was changed in memory meanwhile wins: a key set since keeps its new value, a key
//   deleted since (or everything, after DeleteAll()) stays deleted, and every other key of the
//   file comes back. Until then Save() fails, so the file keeps its settings.
// - A damaged file (not SQLite, failing its integrity check, a folder in its place, no settings
//   table, a value that does not fit its kind: an int beyond int, a float beyond float's range)
//   is logged, set aside with its journal files as "<file>.damaged" (".damaged.2", ... when
//   taken) and the store goes on without its settings; the next Save() writes a fresh database.
//   If it cannot be moved (a read-only folder), it stays as it is and Save() fails until it can.
// - A file that cannot be read (no permission, an I/O error) is logged and left as it is; the
//   store goes on in memory, and Save() reads it first and fails while it cannot.
// - A file that can be read but not written (a read-only folder or file): the store reads it,
//   and Save() fails, logged, with the values kept in memory.
// - A key or text longer than SQLite takes (about 1 GB) makes Save() fail, naming the key.
class SettingsStore {
public:
    // How long opening the store or a Save() waits, in all, for another program's lock.
    static constexpr std::chrono::milliseconds kDefaultBusyWait{2000};

    explicit SettingsStore(std::filesystem::path file, std::chrono::milliseconds busyWait = kDefaultBusyWait);
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    const std::filesystem::path& File() const { return _file; }

    bool HasKey(std::string_view key) const;
    std::string GetString(std::string_view key, std::string defaultValue = "") const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;

    void SetString(std::string_view key, std::string value);
    void SetInt(std::string_view key, int value);
    // A NaN cannot be stored; it is refused with a warning and the key keeps its value.
    void SetFloat(std::string_view key, float value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every value to the file. A failure is logged and returns false; the values stay in
    // memory, so a later Save() can try again.
    bool Save();

private:
    enum class FileState {
        Read,    // the file's settings are in memory (or there was no file, or it was set aside)
        Busy,    // another program held it; the next getter or Save() reads it
        Unread,  // it could not be read or set aside (logged); the next Save() tries again
    };

    // Reads the file and merges it under the changes made in memory since the store opened.
    void ReadFile(SettingsDeadline waitUntil) const;
    void ReadFileIfBusy() const;
    void TakeFileValues(SettingValues fileValues) const;
    template <class T>
    T Get(std::string_view key, T defaultValue) const;
    void Set(std::string_view key, SettingValue value);

    std::filesystem::path _file;
    std::chrono::milliseconds _busyWait;
    // The store stands for the file's settings; a getter that reads a file which was busy only
    // fills in what the store held all along, hence mutable.
    mutable SettingValues _values;
    mutable FileState _fileState = FileState::Unread;
    // Deletions made before the file could be read, applied to its settings once it is.
    mutable std::set<std::string, std::less<>> _deletedBeforeRead;
    mutable bool _clearedBeforeRead = false;
};

}  // namespace Engine
