// The framework's records in the settings store, the system service's
// ("Ostrel.HyperCasual.SystemService.SaveData") and the CPI test kit's
// ("Ostrel.HyperCasual.CpiTestKit.SaveData"): whatever text a key holds, each reads it as a record
// or says why not; the system service's record, repaired as at its start, is one the quality
// ladder can apply; and a record read is written and read back as the same record.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Storage/Json.h"
#include "Framework/System/CpiTestKitSaveData.h"
#include "Framework/Save/SystemServiceSaveData.h"
#include "tests/fuzz/FuzzSupport.h"

using Ostrel::HyperCasual::CpiTestKitSaveData;
using Ostrel::HyperCasual::SystemServiceSaveData;

namespace {

// The system service's default density (its resolution settings' defaultUrpDpi).
constexpr float DefaultUrpDpi = 250.0f;

template <class Record>
void RequireItReadsBackTheSame(const Record& record, std::string_view what) {
    const std::string written = Engine::ToJsonText(record);
    Fuzz::Require(!written.empty(), "a record that was read can be written", what);
    std::string error;
    const std::optional<Record> reread = Engine::FromJsonText<Record>(written, &error);
    Fuzz::Require(reread.has_value(), "the written record reads again", error);
    Fuzz::Require(*reread == record, "the written record reads as the same record", what);
}

void SystemServiceRecord(std::string_view text) {
    std::string error;
    std::optional<SystemServiceSaveData> record = Engine::FromJsonText<SystemServiceSaveData>(text, &error);
    if (!record) {
        Fuzz::Require(!error.empty(), "a refused system service record says why");
        return;
    }
    record->Verify(DefaultUrpDpi);
    Fuzz::Require(record->msaa == 1 || record->msaa == 2 || record->msaa == 4, "a repaired msaa is 1, 2 or 4");
    Fuzz::Require(std::isfinite(record->urpDpi) && record->urpDpi > 0.0f, "a repaired density is above 0");
    Fuzz::Require(std::isfinite(record->totalPlayTime) && record->totalPlayTime >= 0.0,
                  "a repaired play time is a count from 0");
    SystemServiceSaveData again = *record;
    again.Verify(DefaultUrpDpi);
    Fuzz::Require(again == *record, "repairing a repaired record changes nothing");
    RequireItReadsBackTheSame(*record, "system service");
}

void CpiTestKitRecord(std::string_view text) {
    std::string error;
    const std::optional<CpiTestKitSaveData> record = Engine::FromJsonText<CpiTestKitSaveData>(text, &error);
    if (!record) {
        Fuzz::Require(!error.empty(), "a refused CPI test kit record says why");
        return;
    }
    Fuzz::Require(record->totalPlayTime >= 0.0 && record->levelIndex >= 0, "a kit record read holds counts from 0");
    RequireItReadsBackTheSame(*record, "CPI test kit");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = Fuzz::AsText(data, size);
    SystemServiceRecord(text);
    CpiTestKitRecord(text);
    return 0;
}
