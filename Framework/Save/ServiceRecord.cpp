/*
 * Reads the service's JSON record from the settings store, or makes a new one, and writes it back
 * on request. Load has to run first, since it sets both the record and the store that Save needs.
 */
#include "Framework/Save/ServiceRecord.h"

#include <chrono>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "Engine/Storage/SettingsStore.h"
#include "Framework/Save/UnreadableRecord.h"

namespace Ostrel::HyperCasual {

namespace {

std::string UtcNowText() {
    // Cut to whole seconds, so that %S prints no fraction.
    const auto now = std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
    return fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", now);
}

}  // namespace

bool ServiceRecord::Load(Engine::SettingsStore& store, float defaultUrpDpi) {
    _store = &store;
    const std::string text = store.GetString(Key, "");
    Engine::Log::Message(text);
    if (!text.empty()) {
        std::string error;
        _data = Engine::FromJsonText<SystemServiceSaveData>(text, &error);
        if (!_data) {
            Engine::Log::Error(fmt::format("SystemService: the saved record could not be read ({})", error));
            // Must happen before the next Save, which overwrites the text under Key.
            KeepAsideUnreadable(store, Key, text, "SystemService");
        }
    }
    if (_data) {
        _data->Verify(defaultUrpDpi);
        return false;
    }
    // Reached after an unreadable text too, so that case also counts as a first open.
    _data = SystemServiceSaveData(defaultUrpDpi, false);
    _data->firstOpenTime = UtcNowText();
    return true;
}

void ServiceRecord::Save() {
    if (!_data || !_store) return;
    const std::string text = Engine::ToJsonText(*_data);
    if (text.empty()) return;
    _store->SetString(Key, text);
    _store->Save();
}

}  // namespace Ostrel::HyperCasual
