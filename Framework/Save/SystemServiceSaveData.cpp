#include "Framework/Save/SystemServiceSaveData.h"

#include <cmath>

#include "Engine/Storage/FloatText.h"

namespace Ostrel::HyperCasual {

namespace {

// A float of the record, written as the shortest decimal that reads back as the same float.
double WrittenFloat(float value) {
    return std::isfinite(value) ? Engine::ShortestDouble(value) : 0.0;
}

}  // namespace

SystemServiceSaveData::SystemServiceSaveData(float urpDpi, bool shadowCascadeEnabled) {
    vibrationEnabled = true;
    soundEnabled = true;
    msaa = 1;
    Verify(urpDpi);
    this->shadowCascadeEnabled = shadowCascadeEnabled;
}

void SystemServiceSaveData::Verify(float defaultUrpDpi) {
    // A record written by hand or by an older build may hold what the quality ladder never
    // makes; applied as is, a density that is no number would size the back buffer from NaN.
    if (msaa != 1 && msaa != 2 && msaa != 4) msaa = 1;
    if (!std::isfinite(urpDpi) || urpDpi <= 0.0f) urpDpi = defaultUrpDpi;
    if (!std::isfinite(prevFps)) prevFps = 0.0f;
    if (!std::isfinite(prevUrpDpi)) prevUrpDpi = 0.0f;
    if (!std::isfinite(totalPlayTime) || totalPlayTime < 0.0) totalPlayTime = 0.0;
}

void to_json(Engine::Json& json, const SystemServiceSaveData& data) {
    json = Engine::Json{
        {"totalPlayTime", std::isfinite(data.totalPlayTime) ? data.totalPlayTime : 0.0},
        {"vibrationEnabled", data.vibrationEnabled},
        {"soundEnabled", data.soundEnabled},
        {"testGroupAssigned", data.testGroupAssigned},
        {"reviewRequested", data.reviewRequested},
        {"testGroupValues", data.testGroupValues},
        {"urpDpi", WrittenFloat(data.urpDpi)},
        {"msaa", data.msaa},
        {"shadowCascadeEnabled", data.shadowCascadeEnabled},
        {"firstOpenTime", data.firstOpenTime},
        {"userData", data.userData},
        {"prevFps", WrittenFloat(data.prevFps)},
        {"prevUrpDpi", WrittenFloat(data.prevUrpDpi)},
    };
}

void from_json(const Engine::Json& json, SystemServiceSaveData& data) {
    data = SystemServiceSaveData{};
    Engine::ReadJsonField(json, "totalPlayTime", data.totalPlayTime);
    Engine::ReadJsonField(json, "vibrationEnabled", data.vibrationEnabled);
    Engine::ReadJsonField(json, "soundEnabled", data.soundEnabled);
    Engine::ReadJsonField(json, "testGroupAssigned", data.testGroupAssigned);
    Engine::ReadJsonField(json, "reviewRequested", data.reviewRequested);
    Engine::ReadJsonField(json, "testGroupValues", data.testGroupValues);
    Engine::ReadJsonField(json, "urpDpi", data.urpDpi);
    Engine::ReadJsonField(json, "msaa", data.msaa);
    Engine::ReadJsonField(json, "shadowCascadeEnabled", data.shadowCascadeEnabled);
    Engine::ReadJsonField(json, "firstOpenTime", data.firstOpenTime);
    Engine::ReadJsonField(json, "userData", data.userData);
    Engine::ReadJsonField(json, "prevFps", data.prevFps);
    Engine::ReadJsonField(json, "prevUrpDpi", data.prevUrpDpi);
}

}  // namespace Ostrel::HyperCasual
