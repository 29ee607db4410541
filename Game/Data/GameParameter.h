#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

namespace Game::Data {

// The game's design tuning, read from the "GameParameter" asset (Assets/GameParameter.json):
// the levels, the enemy spawn distance, the stats' growth tables, the power-up buttons, the
// milestone table, the template of a new save, and the enemy and bullet templates the levels
// use. Loaded once, on first use, and never changed while the game runs.
class GameParameter {
public:
    static constexpr std::string_view AssetPath = "GameParameter";
    static constexpr std::string_view FileName = "GameParameter.json";
    // A larger file is refused before it is read: the shipped one is some 16 KB, and parsed JSON
    // takes about ten times its text in memory.
    static constexpr std::size_t MaxFileBytes = 16 * 1024 * 1024;

    // The parameters, loaded on first use. When the asset is missing or faulty the fault is
    // logged and the parameters hold no levels (LevelCount() is 0); the game cannot be played
    // then, so the program checks Load() at start-up.
    static const GameParameter& Instance();
    // Loads and checks the asset now and holds the result. On a fault gives false, puts one
    // message naming the file and the field in error, and holds parameters with no levels.
    static bool Load(std::string* error = nullptr);
    // Forgets the held parameters; the next use loads them again. References handed out
    // before (levels, templates) are no longer valid afterwards.
    static void Reset();

    // The template of a fresh save: its money and its four stat levels seed a new player.
    static const GameData& NewGameData();
    static std::int32_t LevelCount();
    // The level for an index over the whole play history: after the last level the list
    // starts again from the first. With no levels loaded this is logged and gives an empty level.
    static const LevelData& GetLevelData(std::int32_t levelIndex);
    // How far in front of its lane's cannon an enemy appears.
    static float EnemySpawnDistance();
    // A copy of the stat's growth table; five zeros for a value that names no stat.
    static StatGrowthData GetPowerUpData(Util::PlayerStatType type);
    static bool IsPowerUpLevelMax(Util::PlayerStatType type, std::int32_t level);
    // The first button entry for the stat; with none, type FireRate and no name or icon.
    static PowerUpDisplayData GetPowerUpDisplayData(Util::PlayerStatType type);
    static const MilestoneBenefitsTable& MilestoneBenefits();
    // Length of a fever mode in seconds (no game logic reads it yet).
    static float FeverDuration();
    // The economy's design values (the defaults when the asset has no "economy" record).
    static const EconomyData& Economy();

    // The enemy templates in the order of the asset, and the one of a name (null if none).
    static const std::vector<EnemyTemplateData>& EnemyTemplates();
    static const EnemyTemplateData* FindEnemyTemplate(std::string_view name);
    static const BulletTemplateData& BulletTemplate();

    // The scenery of a level: the bands follow each other every LevelsPerSceneryBand() levels,
    // and after the last band the first comes again. Without bands in the asset, one band (the
    // defaults of SceneryBandData) serves every level.
    static const SceneryBandData& SceneryBand(std::int32_t levelIndex);
    static std::int32_t LevelsPerSceneryBand();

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
