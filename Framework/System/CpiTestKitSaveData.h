#pragma once

#include "Engine/Storage/Json.h"

namespace Ostrel::HyperCasual {

// The CPI test kit's record in the settings store, under its key
// "Ostrel.HyperCasual.CpiTestKit.SaveData", as JSON:
// {"totalPlayTime":<seconds>,"levelIndex":<levels ended>}.
struct CpiTestKitSaveData {
    double totalPlayTime = 0.0;  // over all runs, ads included
    int levelIndex = 0;          // levels ended through the kit

    bool operator==(const CpiTestKitSaveData&) const = default;
};

void to_json(Engine::Json& json, const CpiTestKitSaveData& data);
// Refuses a count the kit can never have written (a negative play time or level index).
void from_json(const Engine::Json& json, CpiTestKitSaveData& data);

}  // namespace Ostrel::HyperCasual
