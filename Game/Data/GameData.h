#pragma once

#include <cstdint>
#include <string_view>

#include "Engine/Storage/Json.h"
#include "Game/Data/BaseStat.h"
#include "Game/Data/PlayerStatType.h"
#include "Game/Data/SaveDataUtil.h"

namespace Game::Data {

class GameParameter;

// The player's saved progress: one line of JSON at Path in the data directory, with the keys
// in the order of the fields below.
struct GameData {
    static constexpr std::string_view Path = "SaveData/UserData/user_data.txt";

    std::int64_t money = 0;
    std::int32_t level = 0;           // index of the next level to play, from 0, not wrapped
    std::int32_t fireRateLevel = 0;   // upgrade levels of the four stats
    std::int32_t lengthLevel = 0;     // (Range)
    std::int32_t powerLevel = 0;
    std::int32_t incomeLevel = 0;
    std::int32_t clearCount = 0;      // levels completed with their goal cleared
    std::int32_t milestoneIndex = 0;  // index into the looped milestone table
    std::int32_t milestoneStep = 0;   // stages cleared towards the current milestone
    float totalPlayTime = 0.0f;       // seconds

    // The stat at the record's level for it; level 0 for a value that names no stat.
    BaseStat GetPlayerStat(Util::PlayerStatType statType) const;

    // Writes the record over the progress file in the folder. A failure is logged, leaves the
    // previous file as it was and returns false.
    bool Save(const Util::SaveDataUtil& files) const;
    // The saved record; when there is none, or it cannot be read, a fresh one seeded from the
    // new-game template (nothing is written until the first save). `state`, when given, says
    // what was found: an unreadable file that stays in place must not be saved over.
    static GameData Load(const Util::SaveDataUtil& files, const GameParameter& design,
                         Util::SavedFileState* state = nullptr);
    // The record a new game starts from, seeded from the new-game template.
    static GameData Fresh(const GameParameter& design);
    // Removes the progress file, so the next Load starts fresh.
    static bool Delete(const Util::SaveDataUtil& files);

    bool operator==(const GameData&) const = default;
};

// The JSON form. Reading matches keys in any order, leaves absent ones at 0, ignores unknown
// ones and reads the old key "healthLevel" into fireRateLevel when "fireRateLevel" is absent.
// A value of the wrong type, a negative count or one outside its field's range makes the record
// unreadable: play never writes one.
void to_json(Engine::Json& json, const GameData& data);
void from_json(const Engine::Json& json, GameData& data);

}  // namespace Game::Data
