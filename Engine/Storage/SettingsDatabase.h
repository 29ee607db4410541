#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace Engine {

// One stored setting: exactly one of a whole number, a decimal number or a text.
using SettingValue = std::variant<int, float, std::string>;
// Settings by key; std::less<> lets a std::string_view look a key up.
using SettingValues = std::map<std::string, SettingValue, std::less<>>;

// The SQLite file behind SettingsStore: one table, settings(key, kind, value), where kind is
// "int", "float" or "string".

// Every setting in the file. A missing file holds no settings. A file that is not a settings
// database (not SQLite, damaged, unreadable, other tables) gives nullopt and the reason in
// damage.
std::optional<SettingValues> ReadSettingsDatabase(const std::filesystem::path& file, std::string& damage);

// Replaces the file's settings with values in one transaction, creating the file and its folder
// when missing. On failure nothing changes in the file, the reason goes to error and the result
// is false.
bool WriteSettingsDatabase(const std::filesystem::path& file, const SettingValues& values, std::string& error);

// Renames a damaged file (and SQLite's journal files beside it) to "<file>.damaged", or
// "<file>.damaged.2", ".3" ... if that name is taken. Returns the new name, or nullopt with the
// reason in error.
std::optional<std::filesystem::path> SetAsideDamagedDatabase(const std::filesystem::path& file, std::string& error);

}  // namespace Engine
