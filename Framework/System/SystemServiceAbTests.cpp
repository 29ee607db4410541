/*
 * Turns a product's test declarations into the slot list that the system service is started with.
 * CreateEntries empties the list, lets the subclass fill it through Set, then sorts the result
 * into slots by index. Set turns away unknown or repeated names as they come, while clashes
 * between indexes are settled in ExtractActiveEntries, once every test is declared. Mistakes are
 * logged and the entry at fault left out, except that one index above the limit empties the whole
 * result.
 */
#include "Framework/System/SystemServiceAbTests.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "Engine/Log/Log.h"

namespace Ostrel::HyperCasual {

// ---- Declaring ----

SystemService::AbTestEntries AbTestsBase::CreateEntries() {
    _entries.clear();
    OnCreateEntries();
    return ExtractActiveEntries();
}

// The answer points into _entries, so a later Set or CreateEntries can leave it dangling.
const AbTestsBase::AbTestEntry* AbTestsBase::Find(std::string_view prefix) const {
    for (const AbTestEntry& entry : _entries) {
        if (entry.prefix == prefix) return &entry;
    }
    return nullptr;
}

void AbTestsBase::Set(std::string_view prefix, std::vector<std::string> values, IndexTable names) {
    const auto named =
        std::find_if(names.begin(), names.end(), [prefix](const auto& name) { return name.first == prefix; });
    if (named == names.end()) {
        Engine::Log::Exception(
            std::invalid_argument(fmt::format("AB Test '{}' is no member of the test list", prefix)));
        return;
    }
    if (Find(prefix)) {
        Engine::Log::Exception(std::invalid_argument(fmt::format("AB Test '{}' is declared twice", prefix)));
        return;
    }
    _entries.push_back({named->second, std::string(prefix), std::move(values)});
}

SystemService::AbTestEntries AbTestsBase::ExtractActiveEntries() const {
    std::int32_t max = -1;
    for (const AbTestEntry& entry : _entries) max = std::max(max, entry.index);
    if (max > MaxIndex) {
        // With max back at -1 there are no slots, and the loop below passes over every entry.
        Engine::Log::Exception(std::out_of_range("AB Test index over 100. BUG!"));
        max = -1;
    }
    std::vector<const AbTestEntry*> slots(static_cast<std::size_t>(max + 1), nullptr);
    for (const AbTestEntry& entry : _entries) {
        if (entry.index < 0 || entry.index > max) continue;
        const AbTestEntry*& slot = slots[static_cast<std::size_t>(entry.index)];
        // A test with fewer than two values gives way to a later one without a log: {"on"} at
        // index 2, then {"a", "b"} at 2, leaves the second. In the reverse order the first stays,
        // also unlogged; two full tests at one index are logged and the earlier one stays.
        if (!slot || slot->values.size() < 2) {
            slot = &entry;
        } else if (entry.values.size() >= 2) {
            Engine::Log::Exception(
                std::invalid_argument(fmt::format("AB Test Index Duplication: {}: {} and {} values:{}", entry.index,
                                                  slot->prefix, entry.prefix, entry.values.size())));
        }
    }
    std::string text = "[Active AB Tests]";
    SystemService::AbTestEntries active(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        text += fmt::format("\n{}\t{}", i, slots[i] ? slots[i]->prefix : "");
        if (slots[i]) active[i] = *slots[i];
    }
    Engine::Log::Message(text);
    return active;
}

}  // namespace Ostrel::HyperCasual
