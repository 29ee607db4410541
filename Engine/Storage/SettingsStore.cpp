#include "Engine/Storage/SettingsStore.h"

#include <cmath>
#include <memory>
#include <utility>

#include <fmt/format.h>

#include "Engine/Log/Log.h"
#include "Engine/Storage/DataDirectory.h"

namespace Engine {

namespace {

std::unique_ptr<SettingsStore>& SharedStore() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : _file(std::move(file)) { Open(); }

SettingsStore& SettingsStore::Shared() {
    std::unique_ptr<SettingsStore>& store = SharedStore();
    if (!store) store = std::make_unique<SettingsStore>(DataDirectory::Path() / "settings.sqlite");
    return *store;
}

void SettingsStore::ResetShared() { SharedStore().reset(); }

template <class T>
T SettingsStore::Get(std::string_view key, T defaultValue) const {
    const auto found = _values.find(key);
    if (found == _values.end()) return defaultValue;
    if (const T* value = std::get_if<T>(&found->second)) return *value;
    return defaultValue;
}

void SettingsStore::Set(std::string_view key, SettingValue value) {
    _values.insert_or_assign(std::string(key), std::move(value));
}

bool SettingsStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

std::string SettingsStore::GetString(std::string_view key, std::string defaultValue) const {
    return Get<std::string>(key, std::move(defaultValue));
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const { return Get<int>(key, defaultValue); }

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const { return Get<float>(key, defaultValue); }

void SettingsStore::SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }

void SettingsStore::SetInt(std::string_view key, int value) { Set(key, value); }

void SettingsStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Log::Warning(fmt::format("Settings: '{}' was not set, NaN cannot be stored", key));
        return;
    }
    Set(key, value);
}

void SettingsStore::DeleteKey(std::string_view key) {
    if (auto found = _values.find(key); found != _values.end()) _values.erase(found);
}

void SettingsStore::DeleteAll() { _values.clear(); }

bool SettingsStore::Save() {
    std::string error;
    if (WriteSettingsDatabase(_file, _values, error)) return true;
    Log::Error(fmt::format("Settings could not be saved to '{}': {}", _file.string(), error));
    return false;
}

void SettingsStore::Open() {
    std::string damage;
    if (std::optional<SettingValues> values = ReadSettingsDatabase(_file, damage)) {
        _values = std::move(*values);
        return;
    }

    std::string moveError;
    if (std::optional<std::filesystem::path> aside = SetAsideDamagedDatabase(_file, moveError)) {
        Log::Error(fmt::format("Settings file '{}' is damaged ({}); it was moved to '{}' and the settings start empty",
                               _file.string(), damage, aside->string()));
    } else {
        Log::Error(fmt::format("Settings file '{}' is damaged ({}) and could not be moved aside ({}); "
                               "the settings start empty",
                               _file.string(), damage, moveError));
    }
}

}  // namespace Engine
