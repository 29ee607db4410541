#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Engine/Log/Log.h"
#include "Engine/Storage/Json.h"
#include "Framework/Save/SystemServiceSaveData.h"

namespace Engine {
class SettingsStore;
}

namespace Ostrel::HyperCasual {

// The system service's record in the settings store: read once at the start, kept in memory,
// and written back (and flushed to disk) at each save point. Until it is loaded there is no
// record and saving does nothing.
class ServiceRecord {
public:
    static constexpr std::string_view Key = "Ostrel.HyperCasual.SystemService.SaveData";

    // Reads the record from the store, which must outlive this object, and repairs what it holds
    // (SystemServiceSaveData::Verify). A text that cannot be read is logged and kept aside. Without
    // a readable record a new one is made, dated now and not saved yet: answers true for such a
    // first open.
    bool Load(Engine::SettingsStore& store, float defaultUrpDpi);
    // Writes the record under its key and flushes the store to disk.
    void Save();

    std::optional<SystemServiceSaveData>& Data() { return _data; }
    const std::optional<SystemServiceSaveData>& Data() const { return _data; }

    // A game record kept inside this one, as JSON text.
    bool HasUserData() const { return _data && !_data->userData.empty(); }
    template <class T>
    T LoadUserData() const;
    template <class T>
    bool SaveUserData(const T& data);

private:
    Engine::SettingsStore* _store = nullptr;
    std::optional<SystemServiceSaveData> _data;
};

template <class T>
T ServiceRecord::LoadUserData() const {
    if (!HasUserData()) return T{};
    std::string error;
    if (std::optional<T> data = Engine::FromJsonText<T>(_data->userData, &error)) return *data;
    Engine::Log::Error("SystemService.LoadUserData: " + error);
    return T{};
}

template <class T>
bool ServiceRecord::SaveUserData(const T& data) {
    if (!_data) return false;
    std::string text = Engine::ToJsonText(data);
    if (text.empty()) return false;
    _data->userData = std::move(text);
    Save();
    return true;
}

}  // namespace Ostrel::HyperCasual
