/*
 * Answers lookups over the loaded design data without changing it: levels and scenery bands wrap
 * round for endless play, while stats and enemy templates are matched by type or name, with a
 * fallback when nothing matches.
 */
#include "Game/Data/GameParameter.h"

#include <algorithm>

#include <fmt/format.h>

#include "Engine/Log/Log.h"

namespace Game::Data {

const LevelData& GameParameter::GetLevelData(std::int32_t levelIndex) const {
    if (_levelDatas.empty()) {
        // Static, so the returned reference outlives the call.
        static const LevelData noLevel;
        Engine::Log::Error(fmt::format("GameParameter.GetLevelData({}): no levels are loaded", levelIndex));
        return noLevel;
    }
    // Levels repeat from the first after the last; a negative index counts back from the end.
    const auto count = static_cast<std::int64_t>(_levelDatas.size());
    // The remainder keeps the index's sign, hence the second pass: with 10 levels, -1 gives -1,
    // then 9, then 9.
    const std::int64_t wrapped = ((static_cast<std::int64_t>(levelIndex) % count) + count) % count;
    return _levelDatas[static_cast<std::size_t>(wrapped)];
}

StatGrowthData GameParameter::GetPowerUpData(Util::PlayerStatType type) const {
    switch (type) {
        case Util::PlayerStatType::FireRate:
            return _baseFireRateValues;
        case Util::PlayerStatType::Range:
            return _baseLengthValues;
        case Util::PlayerStatType::Power:
            return _basePowerValues;
        case Util::PlayerStatType::Income:
            return _baseIncomeValues;
    }
    return StatGrowthData{};
}

bool GameParameter::IsPowerUpLevelMax(Util::PlayerStatType type, std::int32_t level) const {
    return GetPowerUpData(type).IsMaxLevel(level);
}

PowerUpDisplayData GameParameter::GetPowerUpDisplayData(Util::PlayerStatType type) const {
    for (const PowerUpDisplayData& data : _powerUpDisplayDatas) {
        if (data.type == type) return data;
    }
    return PowerUpDisplayData{};
}

// The pointer leads into this object's own list, so it must not outlive these parameters.
const EnemyTemplateData* GameParameter::FindEnemyTemplate(std::string_view name) const {
    for (const EnemyTemplateData& data : _enemyTemplates) {
        if (data.name == name) return &data;
    }
    return nullptr;
}

const SceneryBandData& GameParameter::SceneryBand(std::int32_t levelIndex) const {
    const auto bands = static_cast<std::int64_t>(_sceneryBands.size());
    // Negative indices count as level 0, unlike in GetLevelData. With 5 levels per band and 3
    // bands, level 17 gives 3, which wraps to band 0.
    const std::int64_t band = std::max<std::int64_t>(levelIndex, 0) / _levelsPerSceneryBand;
    return _sceneryBands[static_cast<std::size_t>(band % bands)];
}

}  // namespace Game::Data
