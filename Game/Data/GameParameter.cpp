#include "Game/Data/GameParameter.h"

#include <algorithm>

#include <memory>

#include <fmt/format.h>

#include "Engine/Log/Log.h"
#include "Game/Data/GameParameterReader.h"

namespace Game::Data {

namespace {

std::unique_ptr<GameParameter>& Held() {
    static std::unique_ptr<GameParameter> held;
    return held;
}

}  // namespace

const GameParameter& GameParameter::Instance() {
    if (!Held()) {
        std::string error;
        if (!Load(&error)) Engine::Log::Error(fmt::format("{} (the game has no levels to play)", error));
    }
    return *Held();
}

bool GameParameter::Load(std::string* error) {
    std::string fault;
    std::unique_ptr<GameParameter> loaded = GameParameterReader::LoadAsset(&fault);
    const bool succeeded = loaded != nullptr;
    Held() = succeeded ? std::move(loaded) : std::unique_ptr<GameParameter>(new GameParameter());
    if (!succeeded && error) *error = fault;
    return succeeded;
}

void GameParameter::Reset() { Held().reset(); }

const GameData& GameParameter::NewGameData() { return Instance()._newGameData; }

std::int32_t GameParameter::LevelCount() { return static_cast<std::int32_t>(Instance()._levelDatas.size()); }

const LevelData& GameParameter::GetLevelData(std::int32_t levelIndex) {
    const std::vector<LevelData>& levels = Instance()._levelDatas;
    if (levels.empty()) {
        static const LevelData noLevel;
        Engine::Log::Error(fmt::format("GameParameter.GetLevelData({}): no levels are loaded", levelIndex));
        return noLevel;
    }
    // Levels repeat from the first after the last; a negative index counts back from the end.
    const auto count = static_cast<std::int64_t>(levels.size());
    const std::int64_t wrapped = ((static_cast<std::int64_t>(levelIndex) % count) + count) % count;
    return levels[static_cast<std::size_t>(wrapped)];
}

float GameParameter::EnemySpawnDistance() { return Instance()._enemySpawnDistance; }

StatGrowthData GameParameter::GetPowerUpData(Util::PlayerStatType type) {
    const GameParameter& instance = Instance();
    switch (type) {
        case Util::PlayerStatType::FireRate:
            return instance._baseFireRateValues;
        case Util::PlayerStatType::Range:
            return instance._baseLengthValues;
        case Util::PlayerStatType::Power:
            return instance._basePowerValues;
        case Util::PlayerStatType::Income:
            return instance._baseIncomeValues;
    }
    return StatGrowthData{};
}

bool GameParameter::IsPowerUpLevelMax(Util::PlayerStatType type, std::int32_t level) {
    return GetPowerUpData(type).IsMaxLevel(level);
}

PowerUpDisplayData GameParameter::GetPowerUpDisplayData(Util::PlayerStatType type) {
    for (const PowerUpDisplayData& data : Instance()._powerUpDisplayDatas) {
        if (data.type == type) return data;
    }
    return PowerUpDisplayData{};
}

const MilestoneBenefitsTable& GameParameter::MilestoneBenefits() { return Instance()._milestoneBenefits; }

float GameParameter::FeverDuration() { return Instance()._feverDuration; }

const EconomyData& GameParameter::Economy() { return Instance()._economy; }

const std::vector<EnemyTemplateData>& GameParameter::EnemyTemplates() { return Instance()._enemyTemplates; }

const EnemyTemplateData* GameParameter::FindEnemyTemplate(std::string_view name) {
    for (const EnemyTemplateData& data : Instance()._enemyTemplates) {
        if (data.name == name) return &data;
    }
    return nullptr;
}

const BulletTemplateData& GameParameter::BulletTemplate() { return Instance()._bulletTemplate; }

const SceneryBandData& GameParameter::SceneryBand(std::int32_t levelIndex) {
    const GameParameter& parameter = Instance();
    const auto bands = static_cast<std::int64_t>(parameter._sceneryBands.size());
    const std::int64_t band = std::max<std::int64_t>(levelIndex, 0) / parameter._levelsPerSceneryBand;
    return parameter._sceneryBands[static_cast<std::size_t>(band % bands)];
}

std::int32_t GameParameter::LevelsPerSceneryBand() { return Instance()._levelsPerSceneryBand; }

}  // namespace Game::Data
