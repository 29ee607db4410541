#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Framework/System/SystemService.h"

namespace Ostrel::HyperCasual {

// A product's A/B tests, declared in one place. A subclass declares its tests in OnCreateEntries
// with Set, each under the name of one member of its test enumeration, whose value is the test's
// index; it hands CreateEntries() to SystemService::ManualStart and reads its groups afterwards
// in FetchAssigned:
//
//     class AbTests : public AbTestsBase {
//         enum class Test { SoundVibrate = 0, Count = 6 };
//         static constexpr IndexTable::element_type Names[] = {{"SoundVibrate", 0}, {"Count", 6}};
//         void OnCreateEntries() override { Set("SoundVibrate", {"on", "off"}, Names); }
//         void FetchAssigned(const SystemService& s) override {
//             soundVibrate = s.GetTestGroupBoolValue(Find("SoundVibrate"), false);
//         }
//     };
class AbTestsBase {
public:
    using AbTestEntry = SystemService::AbTestEntry;
    // The test enumeration's members: name and value.
    using IndexTable = std::span<const std::pair<std::string_view, std::int32_t>>;
    static constexpr std::int32_t MaxIndex = AbTestEntry::MaxIndex;

    virtual ~AbTestsBase() = default;

    // The product reads its groups into its own properties.
    virtual void FetchAssigned(const SystemService& systemService) = 0;

    // Declares the tests afresh and answers the active ones by slot, from 0 to the largest index:
    // one per index, absent where no test is (a duplicate index or an index above MaxIndex is
    // logged, see ExtractActiveEntries).
    SystemService::AbTestEntries CreateEntries();

    // The declared tests, in declaration order, and one of them by name (null when undeclared).
    const std::vector<AbTestEntry>& Entries() const { return _entries; }
    const AbTestEntry* Find(std::string_view prefix) const;

protected:
    // The product declares its tests here, with Set.
    virtual void OnCreateEntries() = 0;
    // Declares the test named prefix at the index the enumeration's table gives that name. A name
    // the table does not hold, or one declared already, is logged and the test is not declared.
    void Set(std::string_view prefix, std::vector<std::string> values, IndexTable names);

private:
    // The active tests by index: a test takes its index unless one declared earlier with two
    // values or more holds it. Indexes without a test stay in the list as absent entries.
    SystemService::AbTestEntries ExtractActiveEntries() const;

    std::vector<AbTestEntry> _entries;
};

}  // namespace Ostrel::HyperCasual
