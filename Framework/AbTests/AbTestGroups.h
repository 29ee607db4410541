#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "Framework/AbTests/AbTestEntry.h"

namespace Engine {
class Random;
}

namespace Ostrel::HyperCasual {

class ServiceRecord;

// A/B tests without a server: the first start on a device draws one value per test, the system
// service's record keeps the draws ("prefix_value" at each test's index, "" where no test is)
// and nothing draws again; the product reads its groups back.
class AbTestGroups {
public:
    // The record must outlive this object.
    explicit AbTestGroups(ServiceRecord& record) : _record(record) {}

    // Draws a group for each entry, in order (ascending index, no index twice), stores the draws
    // in the record at their indexes, marks the groups as assigned and saves. Absent entries are
    // skipped.
    void InitializeAbTests(const AbTestEntries& entries, Engine::Random& random);
    void InitializeAbTest(const AbTestEntry& entry, Engine::Random& random);
    // Keeps of the stored draws only those at the slots of the entries: the list ends with the
    // last entry's slot, and a slot that no entry holds is emptied. A record from elsewhere (an
    // older build, a hand edit) then costs no more than the product's own tests.
    void KeepDeclaredTestGroups(const AbTestEntries& entries);
    // The tests the product declared, by slot (the debug menu lists them).
    void Declare(AbTestEntries entries) { _declared = std::move(entries); }
    const AbTestEntries& DeclaredAbTests() const { return _declared; }

    // The stored draw at the index ("prefix_value"), or nullopt when there is none.
    std::optional<std::string> GetTestGroupRawValue(std::int32_t index) const;
    // The value of the draw at the index when it belongs to the test named prefix.
    bool TryGetTestGroupStringValue(std::string& value, std::int32_t index, std::string_view prefix) const;
    bool HasTestGroupValue(const AbTestEntry& entry) const;
    // The draw's value, or the default: the given one, or the entry's first value. An absent
    // entry (null) answers the given default.
    std::string GetTestGroupStringValue(std::int32_t index, std::string_view prefix, std::string defaultValue) const;
    std::string GetTestGroupStringValue(const AbTestEntry& entry) const;
    std::string GetTestGroupStringValue(const AbTestEntry* entry, std::string defaultValue) const;
    bool GetTestGroupBoolValue(std::int32_t index, std::string_view prefix, bool defaultValue) const;
    bool GetTestGroupBoolValue(const AbTestEntry& entry) const;
    bool GetTestGroupBoolValue(const AbTestEntry* entry, bool defaultValue) const;
    std::int32_t GetTestGroupIntValue(std::int32_t index, std::string_view prefix, std::int32_t defaultValue) const;
    std::int32_t GetTestGroupIntValue(const AbTestEntry& entry) const;
    std::int32_t GetTestGroupIntValue(const AbTestEntry* entry, std::int32_t defaultValue) const;
    float GetTestGroupFloatValue(std::int32_t index, std::string_view prefix, float defaultValue) const;
    float GetTestGroupFloatValue(const AbTestEntry& entry) const;
    float GetTestGroupFloatValue(const AbTestEntry* entry, float defaultValue) const;
    // "on" / "off" in any case; a decimal integer; a number with a point, whatever the locale.
    // Anything else, and null or "", is the default.
    static bool ToBool(const std::optional<std::string>& value, bool defaultValue);
    static std::int32_t ToInt(const std::optional<std::string>& value, std::int32_t defaultValue);
    static float ToFloat(const std::optional<std::string>& value, float defaultValue);

private:
    // The draw's value when it belongs to the test named prefix.
    std::optional<std::string> Found(std::int32_t index, std::string_view prefix) const;

    ServiceRecord& _record;
    AbTestEntries _declared;
};

}  // namespace Ostrel::HyperCasual
