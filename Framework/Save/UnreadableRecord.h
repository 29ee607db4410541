#pragma once

#include <string>
#include <string_view>

namespace Engine {
class SettingsStore;
}

namespace Ostrel::HyperCasual {

// Keeps the text of a stored record that cannot be read under a free key beside the record's
// own ("<key>.unreadable", then "<key>.unreadable.1", ...) and flushes the store, so that the new
// record written under the key does not destroy what the player had. Logs the key, naming the
// owner ("SystemService", "CpiTestKit"), and answers it.
std::string KeepAsideUnreadable(Engine::SettingsStore& store, std::string_view key, const std::string& text,
                                std::string_view owner);

}  // namespace Ostrel::HyperCasual
