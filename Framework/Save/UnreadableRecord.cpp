/*
 * Copies a text that could not be read to the first unused key beside its own, so earlier copies
 * are not overwritten.
 */
#include "Framework/Save/UnreadableRecord.h"

#include <fmt/format.h>

#include "Engine/Log/Log.h"
#include "Engine/Storage/SettingsStore.h"

namespace Ostrel::HyperCasual {

std::string KeepAsideUnreadable(Engine::SettingsStore& store, std::string_view key, const std::string& text,
                                std::string_view owner) {
    std::string aside = fmt::format("{}.unreadable", key);
    // With "k.unreadable" and "k.unreadable.1" taken, the loop ends at "k.unreadable.2".
    for (int number = 1; store.HasKey(aside); ++number) aside = fmt::format("{}.unreadable.{}", key, number);
    store.SetString(aside, text);
    store.Save();
    Engine::Log::Error(fmt::format("{}: the unreadable record is kept under '{}'", owner, aside));
    return aside;
}

}  // namespace Ostrel::HyperCasual
