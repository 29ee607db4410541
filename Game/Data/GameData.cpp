/*
 * Moves the progress record to and from the one file at Path and seeds a new record from the
 * design when loading yields none. The stat levels are plain fields, which GetPlayerStat wraps
 * with their type so that a value can be looked up.
 */
#include "Game/Data/GameData.h"

#include <fmt/format.h>

#include "Engine/Log/Log.h"
#include "Game/Data/GameParameter.h"

namespace Game::Data {

BaseStat GameData::GetPlayerStat(Util::PlayerStatType statType) const {
    switch (statType) {
        case Util::PlayerStatType::FireRate:
            return BaseStat::GenerateFrom(statType, fireRateLevel);
        case Util::PlayerStatType::Range:
            return BaseStat::GenerateFrom(statType, lengthLevel);
        case Util::PlayerStatType::Power:
            return BaseStat::GenerateFrom(statType, powerLevel);
        case Util::PlayerStatType::Income:
            return BaseStat::GenerateFrom(statType, incomeLevel);
    }
    // Reached only when the value matches none of the cases, such as an integer cast to the enum.
    return BaseStat::GenerateFrom(statType, 0);
}

bool GameData::Save(const Util::SaveDataUtil& files) const {
    if (files.SaveJson(Path, *this)) return true;
    Engine::Log::Error(fmt::format("GameData: progress not saved (level {}, money {}); the previous save is kept",
                                   level, money));
    return false;
}

GameData GameData::Load(const Util::SaveDataUtil& files, const GameParameter& design, Util::SavedFileState* state) {
    if (std::optional<GameData> saved = files.LoadJson<GameData>(Path, state)) return *saved;
    return Fresh(design);
}

GameData GameData::Fresh(const GameParameter& design) {
    const GameData& newGame = design.NewGameData();
    // Only money and the four stat levels are taken from the template; level, clear count,
    // milestone progress and play time start at 0 whatever it holds.
    GameData fresh;
    fresh.money = newGame.money;
    fresh.fireRateLevel = newGame.fireRateLevel;
    fresh.lengthLevel = newGame.lengthLevel;
    fresh.powerLevel = newGame.powerLevel;
    fresh.incomeLevel = newGame.incomeLevel;
    return fresh;
}

bool GameData::Delete(const Util::SaveDataUtil& files) { return files.Delete(Path); }

}  // namespace Game::Data
