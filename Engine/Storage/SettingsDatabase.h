#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;

namespace Engine {

// One stored setting: exactly one of a whole number, a decimal number or a text.
using SettingValue = std::variant<int, float, std::string>;
// Settings by key; std::less<> lets a std::string_view look a key up.
using SettingValues = std::map<std::string, SettingValue, std::less<>>;

// The SQLite file behind SettingsStore: one table, settings(key, kind, value), where kind is
// "int", "float" or "string".
//
// Another program (or connection) may hold a lock on the file. A read or a write waits for it
// until waitUntil, in all: SQLite retries while it waits, and an attempt that still meets a lock
// is made again, until then. Past it the file counts as busy, which says nothing about its health.
using SettingsDeadline = std::chrono::steady_clock::time_point;

enum class SettingsFileStatus {
    Read,        // values holds every setting of the file; a missing or empty file holds none
    Busy,        // another connection held a lock on it until the deadline
    Unreadable,  // it could not be opened or read (permissions, I/O); it may well be healthy
    Damaged,     // not a settings database: not SQLite, fails its integrity check, not a file, no
                 // settings table, or a value that does not fit its kind (an int beyond int, a
                 // float beyond float's range)
};

struct SettingsFileRead {
    SettingsFileStatus status = SettingsFileStatus::Read;
    SettingValues values;
    std::string reason;  // what went wrong, when the status is not Read
};

// Every setting in the file. Nothing is written, moved or removed, whatever the file holds.
SettingsFileRead ReadSettingsDatabase(const std::filesystem::path& file, SettingsDeadline waitUntil);

// Replaces the file's settings with values in one transaction, creating the file and its folder
// when missing. On failure nothing changes in the file, the reason goes to error and the result
// is false.
bool WriteSettingsDatabase(const std::filesystem::path& file, const SettingValues& values, SettingsDeadline waitUntil,
                           std::string& error);

// The transaction of WriteSettingsDatabase on a database the caller has opened. A key or text
// longer than the connection's length limit (SQLITE_LIMIT_LENGTH) is refused, naming the key,
// before anything is written.
bool WriteSettings(sqlite3* database, const SettingValues& values, std::string& error);

// Whether a key or text of this many bytes fits a connection whose length limit is limit. SQLite
// takes sizes as int, so a size past the limit must be refused before it is cast, not cut short.
bool FitsLengthLimit(std::size_t bytes, int limit);

// Renames a damaged file (and SQLite's journal files beside it) to "<file>.damaged", or
// "<file>.damaged.2", ".3" ... when that name or one of its journal names is taken, so that no
// rename replaces an earlier file. Returns the new name, or nullopt with the reason in error
// when the file itself could not be moved. A journal that cannot be moved is logged and stays.
std::optional<std::filesystem::path> SetAsideDamagedDatabase(const std::filesystem::path& file, std::string& error);

}  // namespace Engine
