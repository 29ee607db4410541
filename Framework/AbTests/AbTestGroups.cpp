/*
 * Draws one value per test, keeps it as text in the service record's list, and reads it back as a
 * string, bool, integer or float. The position in the list is the test's index, so drawing appends
 * in ascending index order and trimming empties slots instead of erasing them. Reads check the
 * stored prefix in TryGetTestGroupStringValue, and the typed getters then convert the text with
 * ToBool, ToInt or ToFloat. While the record has no data, nothing is written and reads fall back
 * to the defaults.
 */
#include "Framework/AbTests/AbTestGroups.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "Engine/Core/Random.h"
#include "Engine/Log/Log.h"
#include "Engine/Storage/FloatText.h"
#include "Framework/Save/ServiceRecord.h"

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
    // Trimming comes first so that a '+' after spaces is still found. std::from_chars does not
    // accept a '+', hence its removal; "+-5" keeps it and so fails instead of reading as -5.
    text = Trimmed(text);
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    Number value{};
    if constexpr (std::is_same_v<Number, float>) {
        if (!Engine::ParseFloat(text, value)) return std::nullopt;
    } else {
        const std::from_chars_result parsed = std::from_chars(text.data(), text.data() + text.size(), value);
        // The parse must use up the whole text: "12abc" stops at the 'a' and "3.5" at the point,
        // so neither is an integer. A number out of range sets ec and fails too.
        if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size()) return std::nullopt;
    }
    return value;
}

}  // namespace

// ---- Drawing ----

void AbTestGroups::InitializeAbTests(const AbTestEntries& entries, Engine::Random& random) {
    for (const std::optional<AbTestEntry>& entry : entries) {
        if (entry) InitializeAbTest(*entry, random);
    }
    if (!_record.Data()) return;
    // The flag is set after the draws, and one save stores both together; InitializeAbTest does
    // not save by itself.
    _record.Data()->testGroupAssigned = true;
    _record.Save();
}

void AbTestGroups::InitializeAbTest(const AbTestEntry& entry, Engine::Random& random) {
    // Checked before the draw, which would otherwise index into an empty list.
    if (entry.values.empty()) {
        Engine::Log::Error(fmt::format("SystemService.InitializeAbTest(): Entry has no value. index={} prefix={}",
                                       entry.index, entry.prefix));
        return;
    }
    // The draws are padded up to the index: an index from nowhere must not fill the record with
    // millions of empty slots.
    if (entry.index < 0 || entry.index > AbTestEntry::MaxIndex) {
        Engine::Log::Error(fmt::format("SystemService.InitializeAbTest(): index out of 0..{}. index={} prefix={}",
                                       AbTestEntry::MaxIndex, entry.index, entry.prefix));
        return;
    }
    if (!_record.Data()) return;
    // The draw is appended, not written at an index. With an empty list and index 2, two "" slots
    // are added and the draw lands in slot 2; an entry with index 1 coming after it would land in
    // slot 3, which is why the entries must ascend.
    std::vector<std::string>& draws = _record.Data()->testGroupValues;
    while (draws.size() < static_cast<std::size_t>(entry.index)) draws.emplace_back();
    // The result indexes values directly, so this relies on Range leaving out its upper bound:
    // three values give 0, 1 or 2.
    const int drawn = random.Range(0, static_cast<int>(entry.values.size()));
    draws.push_back(entry.prefix + "_" + entry.values[static_cast<std::size_t>(drawn)]);
}

// The start sends every stored draw as a user property, each a parameter of one attribution
// event: a stored list of 100,000 took 17 s there. The cut is one pass over the list.
void AbTestGroups::KeepDeclaredTestGroups(const AbTestEntries& entries) {
    // With entries at slots 0 and 2 and five stored draws, declared becomes {true, false, true},
    // the list is cut to three and slot 1 is emptied. The change is made in memory only; this
    // method does not save the record.
    if (!_record.Data()) return;
    std::vector<bool> declared;
    for (const std::optional<AbTestEntry>& entry : entries) {
        if (!entry || entry->index < 0 || entry->index > AbTestEntry::MaxIndex) continue;
        const auto slot = static_cast<std::size_t>(entry->index);
        if (declared.size() <= slot) declared.resize(slot + 1, false);
        declared[slot] = true;
    }
    std::vector<std::string>& draws = _record.Data()->testGroupValues;
    // The cut must come before the loop, which reads declared[slot] for each remaining draw. A
    // shorter list is not padded.
    if (draws.size() > declared.size()) draws.resize(declared.size());
    for (std::size_t slot = 0; slot < draws.size(); ++slot) {
        // Emptied rather than erased, so that the draws after it keep their indexes.
        if (!declared[slot]) draws[slot].clear();
    }
}

// ---- Reading ----

std::optional<std::string> AbTestGroups::GetTestGroupRawValue(std::int32_t index) const {
    // An index past the end is normal, for example for a test added after the draws were made. An
    // emptied slot inside the list comes back as "", which the prefix check later treats as no
    // draw.
    if (!_record.Data() || index < 0 || static_cast<std::size_t>(index) >= _record.Data()->testGroupValues.size()) {
        return std::nullopt;
    }
    return _record.Data()->testGroupValues[static_cast<std::size_t>(index)];
}

bool AbTestGroups::TryGetTestGroupStringValue(std::string& value, std::int32_t index, std::string_view prefix) const {
    // Cleared first, so a failed read leaves "" and not the caller's old text. With prefix
    // "speed", "speed_fast" gives "fast", while "speedy_fast" fails because the character after
    // the prefix is not '_'. The size test keeps that character's index inside the text.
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

bool AbTestGroups::HasTestGroupValue(const AbTestEntry& entry) const {
    std::string value;
    return TryGetTestGroupStringValue(value, entry.index, entry.prefix);
}

// Turns the bool and out parameter into an optional, so that a draw with an empty value stays
// distinct from no draw.
std::optional<std::string> AbTestGroups::Found(std::int32_t index, std::string_view prefix) const {
    std::string value;
    if (!TryGetTestGroupStringValue(value, index, prefix)) return std::nullopt;
    return value;
}

std::string AbTestGroups::GetTestGroupStringValue(std::int32_t index, std::string_view prefix,
                                                  std::string defaultValue) const {
    return Found(index, prefix).value_or(std::move(defaultValue));
}

// The stored value is not compared with entry.values: a draw of a value since taken off the list
// is still returned.
std::string AbTestGroups::GetTestGroupStringValue(const AbTestEntry& entry) const {
    if (std::optional<std::string> value = Found(entry.index, entry.prefix)) return *value;
    return entry.values.empty() ? std::string() : entry.values.front();
}

// The pointer overloads fall back to the given default even when the entry exists but has no draw;
// only the reference overloads use the entry's first value.
std::string AbTestGroups::GetTestGroupStringValue(const AbTestEntry* entry, std::string defaultValue) const {
    if (!entry) return defaultValue;
    return GetTestGroupStringValue(entry->index, entry->prefix, std::move(defaultValue));
}

bool AbTestGroups::GetTestGroupBoolValue(std::int32_t index, std::string_view prefix, bool defaultValue) const {
    return ToBool(Found(index, prefix), defaultValue);
}

// Without a draw the entry's first value is converted, so an entry from CreateBool reads as true.
// The false applies only when the text is neither "on" nor "off".
bool AbTestGroups::GetTestGroupBoolValue(const AbTestEntry& entry) const {
    return ToBool(GetTestGroupStringValue(entry), false);
}

bool AbTestGroups::GetTestGroupBoolValue(const AbTestEntry* entry, bool defaultValue) const {
    return entry ? GetTestGroupBoolValue(entry->index, entry->prefix, defaultValue) : defaultValue;
}

std::int32_t AbTestGroups::GetTestGroupIntValue(std::int32_t index, std::string_view prefix,
                                                std::int32_t defaultValue) const {
    return ToInt(Found(index, prefix), defaultValue);
}

// A draw that is not an integer gives 0, not the entry's first value; that value is used only when
// there is no draw.
std::int32_t AbTestGroups::GetTestGroupIntValue(const AbTestEntry& entry) const {
    return ToInt(GetTestGroupStringValue(entry), 0);
}

std::int32_t AbTestGroups::GetTestGroupIntValue(const AbTestEntry* entry, std::int32_t defaultValue) const {
    return entry ? GetTestGroupIntValue(entry->index, entry->prefix, defaultValue) : defaultValue;
}

float AbTestGroups::GetTestGroupFloatValue(std::int32_t index, std::string_view prefix, float defaultValue) const {
    return ToFloat(Found(index, prefix), defaultValue);
}

float AbTestGroups::GetTestGroupFloatValue(const AbTestEntry& entry) const {
    return ToFloat(GetTestGroupStringValue(entry), 0.0f);
}

float AbTestGroups::GetTestGroupFloatValue(const AbTestEntry* entry, float defaultValue) const {
    return entry ? GetTestGroupFloatValue(entry->index, entry->prefix, defaultValue) : defaultValue;
}

bool AbTestGroups::ToBool(const std::optional<std::string>& value, bool defaultValue) {
    if (!value || value->empty()) return defaultValue;
    std::string lower = *value;
    // std::tolower is undefined for negative values other than EOF, so the characters pass through
    // unsigned char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "on") return true;
    if (lower == "off") return false;
    return defaultValue;
}

std::int32_t AbTestGroups::ToInt(const std::optional<std::string>& value, std::int32_t defaultValue) {
    if (!value || value->empty()) return defaultValue;
    // " +12 " gives 12, while "12.5" gives the default.
    return ParseNumber<std::int32_t>(*value).value_or(defaultValue);
}

float AbTestGroups::ToFloat(const std::optional<std::string>& value, float defaultValue) {
    if (!value || value->empty()) return defaultValue;
    return ParseNumber<float>(*value).value_or(defaultValue);
}

}  // namespace Ostrel::HyperCasual
