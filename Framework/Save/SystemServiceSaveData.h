#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Storage/Json.h"

namespace Ostrel::HyperCasual {

// The system service's record in the settings store, under its key
// "Ostrel.HyperCasual.SystemService.SaveData": one JSON object with these members in this order.
struct SystemServiceSaveData {
    double totalPlayTime = 0.0;  // seconds, over all runs
    bool vibrationEnabled = true;
    bool soundEnabled = true;
    bool testGroupAssigned = false;
    bool reviewRequested = false;
    std::vector<std::string> testGroupValues;
    float urpDpi = 0.0f;
    std::int32_t msaa = 0;
    bool shadowCascadeEnabled = false;
    std::string firstOpenTime;
    std::string userData;
    float prevFps = 0.0f;
    float prevUrpDpi = 0.0f;

    SystemServiceSaveData() = default;
    SystemServiceSaveData(float urpDpi, bool shadowCascadeEnabled);
    // Repairs a stored record: an msaa other than 1, 2 or 4 becomes 1; a density of 0, below
    // 0 or not finite becomes the given one; measurements that are not finite numbers are
    // forgotten (0), and so is a play time below 0.
    void Verify(float defaultUrpDpi);
    bool operator==(const SystemServiceSaveData&) const = default;
};

void to_json(Engine::Json& json, const SystemServiceSaveData& data);
void from_json(const Engine::Json& json, SystemServiceSaveData& data);

}  // namespace Ostrel::HyperCasual
