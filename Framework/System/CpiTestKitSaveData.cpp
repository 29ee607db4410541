/*
 * Converts the kit's record to and from JSON, and rejects negative counts by throwing once both
 * fields are read.
 */
#include "Framework/System/CpiTestKitSaveData.h"

namespace Ostrel::HyperCasual {

void to_json(Engine::Json& json, const CpiTestKitSaveData& data) {
    json = Engine::Json::object();
    json["totalPlayTime"] = data.totalPlayTime;
    json["levelIndex"] = data.levelIndex;
}

void from_json(const Engine::Json& json, CpiTestKitSaveData& data) {
    Engine::ReadJsonField(json, "totalPlayTime", data.totalPlayTime);
    Engine::ReadJsonField(json, "levelIndex", data.levelIndex);
    // Zero passes, since a new record holds 0.0 and 0. When this throws, data may already hold the
    // rejected value.
    if (data.totalPlayTime < 0.0) throw Engine::JsonFieldError("totalPlayTime", "must not be negative");
    if (data.levelIndex < 0) throw Engine::JsonFieldError("levelIndex", "must not be negative");
}

}  // namespace Ostrel::HyperCasual
