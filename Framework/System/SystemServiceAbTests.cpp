// A/B tests without a server: the product declares its tests, the first start on a device draws
// one value per test, the system service keeps the draws in its record ("prefix_value" at each
// test's index, "" where no test is) and never draws again; the product reads its groups back.

#include "Framework/System/SystemServiceAbTests.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Engine/Storage/FloatText.h"

namespace Ostrel::HyperCasual {

namespace {

std::string_view Trimmed(std::string_view text) {
    const std::size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) return {};
    return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

// The whole text as a number of the type, or nullopt. A leading '+' is allowed; for floats the
// decimal separator is a point whatever the locale, and only finite values count.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    text = Trimmed(text);
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    Number value{};
    if constexpr (std::is_same_v<Number, float>) {
        if (!Engine::ParseFloat(text, value)) return std::nullopt;
    } else {
        const std::from_chars_result parsed = std::from_chars(text.data(), text.data() + text.size(), value);
        if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size()) return std::nullopt;
    }
    return value;
}

}  // namespace

// ---- Entries ----

SystemService::AbTestEntry SystemService::AbTestEntry::CreateBool(std::int32_t index, std::string prefix) {
    return {index, std::move(prefix), {"on", "off"}};
}

SystemService::AbTestEntry SystemService::AbTestEntry::CreateString(std::int32_t index, std::string prefix,
                                                                    std::vector<std::string> args) {
    return {index, std::move(prefix), std::move(args)};
}

SystemService::AbTestEntry SystemService::AbTestEntry::CreateFloat(std::int32_t index, std::string prefix,
                                                                   const std::vector<float>& args) {
    AbTestEntry entry{index, std::move(prefix), {}};
    for (const float value : args) entry.values.push_back(fmt::format("{}", value));
    return entry;
}

// ---- Drawing ----

void SystemService::InitializeAbTests(const AbTestEntries& entries) {
    for (const std::optional<AbTestEntry>& entry : entries) {
        if (entry) InitializeAbTest(*entry);
    }
    if (!_record.Data()) return;
    _record.Data()->testGroupAssigned = true;
    Save();
}

void SystemService::InitializeAbTest(const AbTestEntry& entry) {
    if (entry.values.empty()) {
        Engine::Log::Error(fmt::format("SystemService.InitializeAbTest(): Entry has no value. index={} prefix={}",
                                       entry.index, entry.prefix));
        return;
    }
    // The draws are padded up to the index: an index from nowhere must not fill the record with
    // millions of empty slots.
    if (entry.index < 0 || entry.index > AbTestsBase::MaxIndex) {
        Engine::Log::Error(fmt::format("SystemService.InitializeAbTest(): index out of 0..{}. index={} prefix={}",
                                       AbTestsBase::MaxIndex, entry.index, entry.prefix));
        return;
    }
    if (!_record.Data()) return;
    std::vector<std::string>& draws = _record.Data()->testGroupValues;
    while (draws.size() < static_cast<std::size_t>(entry.index)) draws.emplace_back();
    const int drawn = GetWorld().FrameworkRandom().Range(0, static_cast<int>(entry.values.size()));
    draws.push_back(entry.prefix + "_" + entry.values[static_cast<std::size_t>(drawn)]);
}

// The start sends every stored draw as a user property, each a parameter of one attribution
// event: a stored list of 100,000 took 17 s there. The cut is one pass over the list.
void SystemService::KeepDeclaredTestGroups(const AbTestEntries& entries) {
    if (!_record.Data()) return;
    std::vector<bool> declared;
    for (const std::optional<AbTestEntry>& entry : entries) {
        if (!entry || entry->index < 0 || entry->index > AbTestsBase::MaxIndex) continue;
        const auto slot = static_cast<std::size_t>(entry->index);
        if (declared.size() <= slot) declared.resize(slot + 1, false);
        declared[slot] = true;
    }
    std::vector<std::string>& draws = _record.Data()->testGroupValues;
    if (draws.size() > declared.size()) draws.resize(declared.size());
    for (std::size_t slot = 0; slot < draws.size(); ++slot) {
        if (!declared[slot]) draws[slot].clear();
    }
}

// ---- Reading ----

std::optional<std::string> SystemService::GetTestGroupRawValue(std::int32_t index) const {
    if (!_record.Data() || index < 0 || static_cast<std::size_t>(index) >= _record.Data()->testGroupValues.size()) {
        return std::nullopt;
    }
    return _record.Data()->testGroupValues[static_cast<std::size_t>(index)];
}

bool SystemService::TryGetTestGroupStringValue(std::string& value, std::int32_t index, std::string_view prefix) const {
    value.clear();
    const std::optional<std::string> raw = GetTestGroupRawValue(index);
    // A draw of another test at the same index reads as no draw.
    if (!raw || raw->size() <= prefix.size() || raw->compare(0, prefix.size(), prefix) != 0 ||
        (*raw)[prefix.size()] != '_') {
        return false;
    }
    value = raw->substr(prefix.size() + 1);
    return true;
}

bool SystemService::HasTestGroupValue(const AbTestEntry& entry) const {
    std::string value;
    return TryGetTestGroupStringValue(value, entry.index, entry.prefix);
}

namespace {

std::optional<std::string> Found(const SystemService& service, std::int32_t index, std::string_view prefix) {
    std::string value;
    if (!service.TryGetTestGroupStringValue(value, index, prefix)) return std::nullopt;
    return value;
}

}  // namespace

std::string SystemService::GetTestGroupStringValue(std::int32_t index, std::string_view prefix,
                                                   std::string defaultValue) const {
    return Found(*this, index, prefix).value_or(std::move(defaultValue));
}

std::string SystemService::GetTestGroupStringValue(const AbTestEntry& entry) const {
    if (std::optional<std::string> value = Found(*this, entry.index, entry.prefix)) return *value;
    return entry.values.empty() ? std::string() : entry.values.front();
}

std::string SystemService::GetTestGroupStringValue(const AbTestEntry* entry, std::string defaultValue) const {
    if (!entry) return defaultValue;
    return GetTestGroupStringValue(entry->index, entry->prefix, std::move(defaultValue));
}

bool SystemService::GetTestGroupBoolValue(std::int32_t index, std::string_view prefix, bool defaultValue) const {
    return ToBool(Found(*this, index, prefix), defaultValue);
}

bool SystemService::GetTestGroupBoolValue(const AbTestEntry& entry) const {
    return ToBool(GetTestGroupStringValue(entry), false);
}

bool SystemService::GetTestGroupBoolValue(const AbTestEntry* entry, bool defaultValue) const {
    return entry ? GetTestGroupBoolValue(entry->index, entry->prefix, defaultValue) : defaultValue;
}

std::int32_t SystemService::GetTestGroupIntValue(std::int32_t index, std::string_view prefix,
                                                 std::int32_t defaultValue) const {
    return ToInt(Found(*this, index, prefix), defaultValue);
}

std::int32_t SystemService::GetTestGroupIntValue(const AbTestEntry& entry) const {
    return ToInt(GetTestGroupStringValue(entry), 0);
}

std::int32_t SystemService::GetTestGroupIntValue(const AbTestEntry* entry, std::int32_t defaultValue) const {
    return entry ? GetTestGroupIntValue(entry->index, entry->prefix, defaultValue) : defaultValue;
}

float SystemService::GetTestGroupFloatValue(std::int32_t index, std::string_view prefix, float defaultValue) const {
    return ToFloat(Found(*this, index, prefix), defaultValue);
}

float SystemService::GetTestGroupFloatValue(const AbTestEntry& entry) const {
    return ToFloat(GetTestGroupStringValue(entry), 0.0f);
}

float SystemService::GetTestGroupFloatValue(const AbTestEntry* entry, float defaultValue) const {
    return entry ? GetTestGroupFloatValue(entry->index, entry->prefix, defaultValue) : defaultValue;
}

bool SystemService::ToBool(const std::optional<std::string>& value, bool defaultValue) {
    if (!value || value->empty()) return defaultValue;
    std::string lower = *value;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "on") return true;
    if (lower == "off") return false;
    return defaultValue;
}

std::int32_t SystemService::ToInt(const std::optional<std::string>& value, std::int32_t defaultValue) {
    if (!value || value->empty()) return defaultValue;
    return ParseNumber<std::int32_t>(*value).value_or(defaultValue);
}

float SystemService::ToFloat(const std::optional<std::string>& value, float defaultValue) {
    if (!value || value->empty()) return defaultValue;
    return ParseNumber<float>(*value).value_or(defaultValue);
}

// ---- Declaring ----

SystemService::AbTestEntries AbTestsBase::CreateEntries() {
    _entries.clear();
    OnCreateEntries();
    return ExtractActiveEntries();
}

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
        Engine::Log::Exception(std::out_of_range("AB Test index over 100. BUG!"));
        max = -1;
    }
    std::vector<const AbTestEntry*> slots(static_cast<std::size_t>(max + 1), nullptr);
    for (const AbTestEntry& entry : _entries) {
        if (entry.index < 0 || entry.index > max) continue;
        const AbTestEntry*& slot = slots[static_cast<std::size_t>(entry.index)];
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
