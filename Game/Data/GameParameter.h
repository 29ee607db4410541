#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/WorldSystem.h"
#include "Game/Data/BulletTemplateData.h"
#include "Game/Data/EconomyData.h"
#include "Game/Data/EnemyTemplateData.h"
#include "Game/Data/GameData.h"
#include "Game/Data/LevelData.h"
#include "Game/Data/MilestoneBenefitsTable.h"
#include "Game/Data/PlayerStatType.h"
#include "Game/Data/PowerUpDisplayData.h"
#include "Game/Data/SceneryBandData.h"
#include "Game/Data/StatGrowthData.h"

namespace Engine {
class Assets;
class World;
}  // namespace Engine

namespace Game::Data {

// The game's design tuning, read from the "GameParameter" asset (Assets/GameParameter.json):
// the levels, the enemy spawn distance, the stats' growth tables, the power-up buttons, the
// milestone table, the template of a new save, and the enemy and bullet templates the levels
// use. Never changed while the game runs.
//
// The App loads the parameters once per run (Load) and hands the world a copy (CopyTo); the
// game reaches them through GameParameter::Of(world). A world given none loads its own from
// its assets on first use.
class GameParameter : public Engine::WorldSystem {
public:
    static constexpr std::string_view AssetPath = "GameParameter";
    static constexpr std::string_view FileName = "GameParameter.json";
    // A larger file is refused before it is read: the shipped one is some 16 KB, and parsed JSON
    // takes about ten times its text in memory.
    static constexpr std::size_t MaxFileBytes = 16 * 1024 * 1024;

    // Loads and checks the asset from the assets. On a fault gives null and puts one message
    // naming the file and the field in error.
    static std::unique_ptr<GameParameter> Load(const Engine::Assets& assets, std::string* error = nullptr);
    // The world's parameters, loaded from the assets on first use when the world was given none.
    static const GameParameter& Of(Engine::World& world);
    // Loads the asset from the world's assets (World::System). When it is missing or faulty the
    // fault is logged and the parameters hold no levels (LevelCount() is 0): the game cannot be
    // played then, so the program checks Load at start-up.
    explicit GameParameter(Engine::World& world);
    // Hands the world a copy of these parameters; before its first scene, as nothing has read
    // the world's own yet.
    void CopyTo(Engine::World& world) const;

    // The template of a fresh save: its money and its four stat levels seed a new player.
    const GameData& NewGameData() const { return _newGameData; }
    std::int32_t LevelCount() const { return static_cast<std::int32_t>(_levelDatas.size()); }
    // The level for an index over the whole play history: after the last level the list
    // starts again from the first. With no levels loaded this is logged and gives an empty level.
    const LevelData& GetLevelData(std::int32_t levelIndex) const;
    // How far in front of its lane's cannon an enemy appears.
    float EnemySpawnDistance() const { return _enemySpawnDistance; }
    // A copy of the stat's growth table; five zeros for a value that names no stat.
    StatGrowthData GetPowerUpData(Util::PlayerStatType type) const;
    bool IsPowerUpLevelMax(Util::PlayerStatType type, std::int32_t level) const;
    // The first button entry for the stat; with none, type FireRate and no name or icon.
    PowerUpDisplayData GetPowerUpDisplayData(Util::PlayerStatType type) const;
    const MilestoneBenefitsTable& MilestoneBenefits() const { return _milestoneBenefits; }
    // Length of a fever mode in seconds (no game logic reads it yet).
    float FeverDuration() const { return _feverDuration; }
    // The economy's design values (the defaults when the asset has no "economy" record).
    const EconomyData& Economy() const { return _economy; }

    // The enemy templates in the order of the asset, and the one of a name (null if none).
    const std::vector<EnemyTemplateData>& EnemyTemplates() const { return _enemyTemplates; }
    const EnemyTemplateData* FindEnemyTemplate(std::string_view name) const;
    const BulletTemplateData& BulletTemplate() const { return _bulletTemplate; }

    // The scenery of a level: the bands follow each other every LevelsPerSceneryBand() levels,
    // and after the last band the first comes again. Without bands in the asset, one band (the
    // defaults of SceneryBandData) serves every level.
    const SceneryBandData& SceneryBand(std::int32_t levelIndex) const;
    std::int32_t LevelsPerSceneryBand() const { return _levelsPerSceneryBand; }

private:
    friend class GameParameterReader;

    GameParameter() = default;

    GameData _newGameData;
    std::vector<LevelData> _levelDatas;
    float _enemySpawnDistance = 50.0f;
    std::vector<PowerUpDisplayData> _powerUpDisplayDatas;
    StatGrowthData _baseFireRateValues;
    StatGrowthData _basePowerValues;
    StatGrowthData _baseLengthValues;
    StatGrowthData _baseIncomeValues;
    MilestoneBenefitsTable _milestoneBenefits;
    float _feverDuration = 3.0f;
    EconomyData _economy;
    std::vector<EnemyTemplateData> _enemyTemplates;
    std::int32_t _levelsPerSceneryBand = 5;
    std::vector<SceneryBandData> _sceneryBands{SceneryBandData{}};
    BulletTemplateData _bulletTemplate;
};

}  // namespace Game::Data
