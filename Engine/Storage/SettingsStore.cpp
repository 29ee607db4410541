/*
 * Serves settings from an in-memory map and reconciles that map with the database file. The
 * constructor tries to read the file, and _fileState records whether that worked. While it has
 * not, edits collect in _values, _deletedBeforeRead and _clearedBeforeRead, and TakeFileValues
 * later lays them over what the file holds. Save writes the whole map, so it first needs
 * _fileState to be Read.
 */
#include "Engine/Storage/SettingsStore.h"

#include <cmath>
#include <memory>
#include <utility>

#include <fmt/format.h>

#include "Engine/Log/Log.h"

namespace Engine {

SettingsStore::SettingsStore(std::filesystem::path file, std::chrono::milliseconds busyWait)
    : _file(std::move(file)), _busyWait(busyWait) {
    ReadFile(std::chrono::steady_clock::now() + _busyWait);
}

template <class T>
T SettingsStore::Get(std::string_view key, T defaultValue) const {
    ReadFileIfBusy();
    const auto found = _values.find(key);
    if (found == _values.end()) return defaultValue;
    // The type must match exactly, with no conversion: an int 3 asked for through GetFloat gives
    // the default.
    if (const T* value = std::get_if<T>(&found->second)) return *value;
    return defaultValue;
}

void SettingsStore::Set(std::string_view key, SettingValue value) {
    std::string name(key);
    // Keeps a key from being both set and marked deleted; DeleteKey does the reverse.
    _deletedBeforeRead.erase(name);
    _values.insert_or_assign(std::move(name), std::move(value));
}

bool SettingsStore::HasKey(std::string_view key) const {
    ReadFileIfBusy();
    return _values.find(key) != _values.end();
}

std::string SettingsStore::GetString(std::string_view key, std::string defaultValue) const {
    return Get<std::string>(key, std::move(defaultValue));
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const { return Get<int>(key, defaultValue); }

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const { return Get<float>(key, defaultValue); }

void SettingsStore::SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }

void SettingsStore::SetInt(std::string_view key, int value) { Set(key, value); }

void SettingsStore::SetFloat(std::string_view key, float value) {
    // SQLite turns a bound NaN into NULL, which is no decimal value.
    if (std::isnan(value)) {
        Log::Warning(fmt::format("Settings: '{}' was not set, NaN cannot be stored", key));
        return;
    }
    Set(key, value);
}

void SettingsStore::DeleteKey(std::string_view key) {
    // Found first because std::map::erase takes a std::string_view key only from C++23 on.
    if (auto found = _values.find(key); found != _values.end()) _values.erase(found);
    // Recorded even when the key is not in memory, since the unread file may hold it.
    if (_fileState != FileState::Read) _deletedBeforeRead.emplace(key);
}

void SettingsStore::DeleteAll() {
    _values.clear();
    // The cleared flag covers each single deletion, so the list is no longer needed.
    _deletedBeforeRead.clear();
    if (_fileState != FileState::Read) _clearedBeforeRead = true;
}

bool SettingsStore::Save() {
    // One deadline for reading a file that was busy and for writing it.
    const SettingsDeadline waitUntil = std::chrono::steady_clock::now() + _busyWait;
    if (_fileState != FileState::Read) ReadFile(waitUntil);
    // Writing replaces all settings in the file, so an unread file stops the save here.
    if (_fileState != FileState::Read) {
        const char* why = _fileState == FileState::Busy ? "it is still locked" : "it could not be read";
        Log::Error(fmt::format("Settings could not be saved to '{}': {}, and writing without its settings would "
                               "lose them",
                               _file.string(), why));
        return false;
    }

    std::string error;
    if (WriteSettingsDatabase(_file, _values, waitUntil, error)) return true;
    Log::Error(fmt::format("Settings could not be saved to '{}': {}", _file.string(), error));
    return false;
}

void SettingsStore::ReadFileIfBusy() const {
    // No waiting here: a getter may run every frame.
    if (_fileState == FileState::Busy) ReadFile(std::chrono::steady_clock::now());
}

void SettingsStore::ReadFile(SettingsDeadline waitUntil) const {
    SettingsFileRead read = ReadSettingsDatabase(_file, waitUntil);
    switch (read.status) {
        case SettingsFileStatus::Read:
            TakeFileValues(std::move(read.values));
            return;
        case SettingsFileStatus::Busy:
            // Getters retry while the file is busy, so only the change into Busy is logged, not
            // each failed attempt.
            if (_fileState != FileState::Busy) {
                Log::Warning(fmt::format("Settings file '{}' is locked by another connection ({}); the settings go on "
                                         "in memory and the file is read once it is free",
                                         _file.string(), read.reason));
            }
            _fileState = FileState::Busy;
            return;
        case SettingsFileStatus::Unreadable:
            Log::Error(fmt::format("Settings file '{}' could not be read ({}); it is left as it is and the settings "
                                   "go on in memory",
                                   _file.string(), read.reason));
            _fileState = FileState::Unread;
            return;
        case SettingsFileStatus::Damaged:
            break;
    }

    std::string moveError;
    if (std::optional<std::filesystem::path> aside = SetAsideDamagedDatabase(_file, moveError)) {
        Log::Error(fmt::format("Settings file '{}' is damaged ({}); it was moved to '{}' and its settings are not used",
                               _file.string(), read.reason, aside->string()));
        // An empty set of file values keeps the changes made in memory and moves the state to
        // Read, which lets Save write a new file.
        TakeFileValues({});
    } else {
        Log::Error(fmt::format("Settings file '{}' is damaged ({}) and could not be moved aside ({}); it is left as "
                               "it is and the settings go on in memory",
                               _file.string(), read.reason, moveError));
        _fileState = FileState::Unread;
    }
}

// Order matters: deletions apply to the file's values first, then the values in memory go on top.
// With a=1, b=2, c=3 in the file, b deleted and a set to 9 in memory, the result is a=9, c=3.
void SettingsStore::TakeFileValues(SettingValues fileValues) const {
    if (_clearedBeforeRead) fileValues.clear();
    for (const std::string& key : _deletedBeforeRead) fileValues.erase(key);
    for (auto& [key, value] : _values) fileValues.insert_or_assign(key, std::move(value));
    _values = std::move(fileValues);
    // The pending deletions are now applied; kept, they would have no further use.
    _deletedBeforeRead.clear();
    _clearedBeforeRead = false;
    _fileState = FileState::Read;
}

}  // namespace Engine
