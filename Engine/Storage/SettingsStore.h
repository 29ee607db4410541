#pragma once

#include <filesystem>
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
// A damaged file is logged, set aside as "<file>.damaged" (never deleted) and the store starts
// empty; the next Save() writes a fresh database.
class SettingsStore {
public:
    explicit SettingsStore(std::filesystem::path file);
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The game's store, "settings.sqlite" in the data directory, opened on first use.
    static SettingsStore& Shared();
    // Forgets the shared store without saving it; the next Shared() opens the file again (in the
    // data directory of that moment). References to the old store must not be used after this.
    static void ResetShared();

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
    void Open();
    template <class T>
    T Get(std::string_view key, T defaultValue) const;
    void Set(std::string_view key, SettingValue value);

    std::filesystem::path _file;
    SettingValues _values;
};

}  // namespace Engine
