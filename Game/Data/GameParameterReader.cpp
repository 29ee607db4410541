#include "Game/Data/GameParameterReader.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "Engine/Log/Log.h"
#include "Engine/Reactive/Subscription.h"
#include "Engine/Storage/Assets.h"
#include "Game/Data/AssetReader.h"
#include "Game/Data/PlayerStatTypeExtensions.h"

namespace Game::Data {

namespace {

// --- What each number may be ----------------------------------------------------------------
// Wide around the shipped values, so that no design is held back; each bound is where play
// stops making sense or starts to break.

// Health, power and money may be big as a matter of style; sums of them stay far inside 64 bits.
constexpr NumberRange Health{1, 1e12, ""};
constexpr NumberRange Power{1, 1e12, ""};
constexpr NumberRange Money{0, 1e12, ""};
// Nearer than the damage zone (2 to 3 m in front of the cannons) an enemy would never reach it;
// at the walking pace of 5 m a second the farthest walk takes 200 s.
constexpr NumberRange SpawnDistance{5, 1000, "metres"};
// Between two enemies: an hour is far beyond play, and leaves room for a level that holds an
// enemy back on purpose (1000 s is used for "not in this run").
constexpr NumberRange SpawnGap{0, 3600, "seconds"};
constexpr NumberRange BodySize{0.1, 50, "metres (width, height, depth)"};
constexpr NumberRange Colour{0, 1, "(red, green, blue, alpha)"};
constexpr NumberRange LevelsPerBand{1, 1000, "levels"};
constexpr NumberRange LabelOffset{0, 50, "metres"};
// A bullet moves once a physics step (0.02 s): at 150 m a second that is 3 m, about its own
// length of 2.4 m plus a slim enemy; a faster one can pass an enemy between two steps.
constexpr NumberRange BulletSpeed{1, 150, "metres a second"};
// Stat levels, table values and prices stay far from the 32-bit limits their sums could reach.
constexpr NumberRange StatLevel{0, 10000, ""};
constexpr NumberRange StatValue{0, 1e6, ""};
// Below 100 % a stat would shrink, which its cap (the level where growth reaches maxValue) cannot
// express: every level would be worth maxValue.
constexpr NumberRange Growth{100, 1000, "percent"};
constexpr NumberRange Price{0, 1e9, ""};
constexpr NumberRange Steps{1, 10000, ""};
constexpr NumberRange FeverSeconds{1, 600, "seconds"};
// What a kill pays stays far inside 32 bits with every multiplier; a bullet reaching past a
// kilometre flies beyond any lane; a tower of more bars than that is no tower one can read.
constexpr NumberRange KillMoney{0, 100000, ""};
constexpr NumberRange Reach{1, 1000, "metres"};
constexpr NumberRange TowerBars{1, 100, ""};
constexpr NumberRange TowerStep{1, 1e6, ""};
constexpr NumberRange AdLevels{0, 100, ""};
constexpr NumberRange AdInterval{0, 3600, "seconds"};
// Every enemy of a level may be on the stage at once.
constexpr std::size_t MostEnemiesInALevel = 1000;
// From the start to the last enemy's appearance: a level must end, and one that takes longer
// than this is no level anyone plays to its end.
constexpr double LongestLevelSchedule = 3 * 3600.0;

// --- Small checks shared by the records -----------------------------------------------------

void ReadStatType(AssetReader& reader, const AssetNode& object, std::string_view key, Util::PlayerStatType& out) {
    std::string name;
    if (!reader.ReadText(object, key, name)) return;
    const std::optional<Util::PlayerStatType> type = Util::PlayerStatTypeExtensions::FromMemberName(name);
    if (!type) {
        reader.Fail(object, key, fmt::format("'{}' is no stat: must be FireRate, Range, Power or Income", name));
        return;
    }
    out = *type;
}

// --- Records ---------------------------------------------------------------------------------

// Only the fields that seed a fresh save are read; the others of a fresh save are always 0.
GameData ReadNewGameData(AssetReader& reader, const AssetNode& root) {
    GameData data;
    const std::optional<AssetNode> node = reader.Member(root, "newGameData");
    if (!node) return data;
    reader.ReadInt64(*node, "money", Money, data.money);
    reader.ReadInt32(*node, "fireRateLevel", StatLevel, data.fireRateLevel);
    reader.ReadInt32(*node, "lengthLevel", StatLevel, data.lengthLevel);
    reader.ReadInt32(*node, "powerLevel", StatLevel, data.powerLevel);
    reader.ReadInt32(*node, "incomeLevel", StatLevel, data.incomeLevel);
    return data;
}

StatGrowthData ReadGrowth(AssetReader& reader, const AssetNode& root, std::string_view key) {
    StatGrowthData growth;
    const std::optional<AssetNode> node = reader.Member(root, key);
    if (!node) return growth;
    reader.ReadInt32(*node, "baseValue", StatValue, growth.baseValue);
    reader.ReadInt32(*node, "growthCoef", Growth, growth.growthCoef);
    if (reader.ReadInt32(*node, "maxValue", StatValue, growth.maxValue) && growth.maxValue < growth.baseValue) {
        reader.Fail(*node, "maxValue", "must be at least baseValue");
    }
    reader.ReadInt32(*node, "baseCost", Price, growth.baseCost);
    reader.ReadInt32(*node, "costIncrementPerLevel", Price, growth.costIncrementPerLevel);
    return growth;
}

EnemyTemplateData ReadEnemyTemplate(AssetReader& reader, const AssetNode& node,
                                    const std::vector<EnemyTemplateData>& earlier) {
    EnemyTemplateData data;
    if (reader.ReadText(node, "name", data.name)) {
        if (data.name.empty()) reader.Fail(node, "name", "must not be empty");
        const bool taken = std::any_of(earlier.begin(), earlier.end(),
                                       [&](const EnemyTemplateData& other) { return other.name == data.name; });
        if (taken) reader.Fail(node, "name", fmt::format("'{}' names an earlier template too", data.name));
    }
    std::vector<float> size;
    if (reader.ReadFloatList(node, "bodySize", 3, BodySize, size)) data.bodySize = glm::vec3(size[0], size[1], size[2]);
    std::vector<float> color;
    if (reader.ReadFloatList(node, "color", 4, Colour, color)) {
        data.color = glm::vec4(color[0], color[1], color[2], color[3]);
    }
    reader.ReadFloat(node, "healthLabelOffset", LabelOffset, data.healthLabelOffset);
    return data;
}

constexpr std::pair<std::string_view, Engine::PrimitiveMesh> PropMeshes[] = {
    {"Sphere", Engine::PrimitiveMesh::Sphere},
    {"Box", Engine::PrimitiveMesh::Box},
    {"Cylinder", Engine::PrimitiveMesh::Cylinder},
    {"Capsule", Engine::PrimitiveMesh::Capsule},
};

// Without a "scenery" record every level keeps the default band; with one, it must hold its bands.
void ReadScenery(AssetReader& reader, const AssetNode& root, std::int32_t& levelsPerBand,
                 std::vector<SceneryBandData>& bands) {
    const std::optional<AssetNode> node = reader.OptionalMember(root, "scenery");
    if (!node) return;
    reader.ReadInt32(*node, "levelsPerBand", LevelsPerBand, levelsPerBand);
    const std::vector<AssetNode> entries = reader.ListMember(*node, "bands");
    if (entries.empty()) {
        reader.Fail(*node, "bands", "must hold at least one band");
        return;
    }
    bands.clear();
    for (const AssetNode& entry : entries) {
        SceneryBandData band;
        reader.ReadText(entry, "name", band.name);
        const auto colour = [&](std::string_view key, glm::vec4& out) {
            std::vector<float> c;
            if (reader.ReadFloatList(entry, key, 4, Colour, c)) out = glm::vec4(c[0], c[1], c[2], c[3]);
        };
        colour("ground", band.ground);
        colour("lane", band.lane);
        colour("sky", band.sky);
        colour("props", band.props);
        std::string mesh;
        if (reader.ReadText(entry, "propMesh", mesh)) {
            const auto shape = std::find_if(std::begin(PropMeshes), std::end(PropMeshes),
                                            [&mesh](const auto& named) { return named.first == mesh; });
            if (shape != std::end(PropMeshes)) {
                band.propMesh = shape->second;
            } else {
                reader.Fail(entry, "propMesh",
                            fmt::format("'{}' is no prop shape: must be Sphere, Box, Cylinder or Capsule", mesh));
            }
        }
        bands.push_back(std::move(band));
    }
}

BulletTemplateData ReadBulletTemplate(AssetReader& reader, const AssetNode& templates) {
    BulletTemplateData data;
    const std::optional<AssetNode> node = reader.Member(templates, "bullet");
    if (!node) return data;
    reader.ReadInt64(*node, "power", Power, data.power);
    reader.ReadFloat(*node, "speed", BulletSpeed, data.speed);
    return data;
}

EnemySpawnData ReadSpawn(AssetReader& reader, const AssetNode& node, const std::vector<EnemyTemplateData>& templates) {
    EnemySpawnData spawn;
    if (reader.ReadText(node, "prefab", spawn.prefab)) {
        const bool known = std::any_of(templates.begin(), templates.end(),
                                       [&](const EnemyTemplateData& t) { return t.name == spawn.prefab; });
        if (!known) {
            reader.Fail(node, "prefab",
                        fmt::format("'{}' names no enemy template (see templates.enemies)", spawn.prefab));
        }
    }
    reader.ReadFloat(node, "interval", SpawnGap, spawn.interval);
    reader.ReadInt64(node, "baseHealth", Health, spawn.baseHealth);
    reader.ReadBool(node, "isRightLane", spawn.isRightLane);
    return spawn;
}

LevelData ReadLevel(AssetReader& reader, const AssetNode& node, const std::vector<EnemyTemplateData>& templates) {
    float spawnInterval = 0.0f;
    if (reader.OptionalMember(node, "spawnInterval")) reader.ReadFloat(node, "spawnInterval", SpawnGap, spawnInterval);
    // A designer's mark for a level meant as a rest between harder ones: the balance report
    // shades it and lets it be easier than the levels before it; play does not read it.
    bool breather = false;
    if (reader.OptionalMember(node, "breather")) reader.ReadBool(node, "breather", breather);
    std::vector<EnemySpawnData> enemies;
    const std::vector<AssetNode> entries = reader.ListMember(node, "enemies");
    // The level ends once every enemy is killed or through, which never happens without any.
    if (entries.empty()) {
        reader.Fail(node, "enemies", "must hold at least one enemy (a level without enemies never ends)");
    }
    if (entries.size() > MostEnemiesInALevel) {
        reader.Fail(node, "enemies", fmt::format("must hold at most {} enemies", MostEnemiesInALevel));
        return LevelData({}, spawnInterval);
    }
    double schedule = 0.0;
    for (const AssetNode& entry : entries) {
        enemies.push_back(ReadSpawn(reader, entry, templates));
        schedule += static_cast<double>(enemies.back().interval);
    }
    if (schedule > LongestLevelSchedule) {
        reader.Fail(node, fmt::format("its last enemy appears after {:g} seconds: a level must bring all its enemies "
                                      "within {:g} seconds",
                                      schedule, LongestLevelSchedule));
    }
    return LevelData(std::move(enemies), spawnInterval, breather);
}

PowerUpDisplayData ReadPowerUpDisplay(AssetReader& reader, const AssetNode& node) {
    PowerUpDisplayData data;
    ReadStatType(reader, node, "type", data.type);
    reader.ReadText(node, "name", data.name);
    reader.ReadText(node, "icon", data.icon);
    return data;
}

MilestoneBenefitsStat ReadMilestoneStat(AssetReader& reader, const AssetNode& node) {
    Util::PlayerStatType type = Util::PlayerStatType::FireRate;
    std::int32_t level = 0;
    std::int32_t loopModifier = 1;
    ReadStatType(reader, node, "type", type);
    reader.ReadInt32(node, "level", StatLevel, level);
    if (reader.OptionalMember(node, "loopModifier")) reader.ReadInt32(node, "loopModifier", StatLevel, loopModifier);
    return MilestoneBenefitsStat(type, level, loopModifier);
}

MilestoneBenefitsData ReadMilestone(AssetReader& reader, const AssetNode& node) {
    MilestoneBenefitsData data;
    reader.ReadInt32(node, "requiredStep", Steps, data.requiredStep);
    reader.ReadText(node, "sprite", data.sprite);
    reader.ReadText(node, "bgSprite", data.bgSprite);
    for (const AssetNode& stat : reader.ListMember(node, "stats")) data.stats.push_back(ReadMilestoneStat(reader, stat));
    return data;
}

MilestoneBenefitsTable ReadMilestoneTable(AssetReader& reader, const AssetNode& root) {
    std::vector<MilestoneBenefitsData> datas;
    const std::optional<AssetNode> node = reader.Member(root, "milestoneBenefits");
    if (!node) return {};
    const std::vector<AssetNode> entries = reader.ListMember(*node, "datas");
    for (const AssetNode& entry : entries) datas.push_back(ReadMilestone(reader, entry));
    if (entries.empty()) reader.Fail(*node, "datas", "must hold at least one milestone (the table loops)");
    return MilestoneBenefitsTable(std::move(datas));
}

// Optional, and so is each of its fields: what is left out keeps its default.
EconomyData ReadEconomy(AssetReader& reader, const AssetNode& root) {
    EconomyData economy;
    const std::optional<AssetNode> node = reader.OptionalMember(root, "economy");
    if (!node) return economy;
    if (!node->value->is_object()) {
        reader.Fail(*node, "must be an object (a { } record)");
        return economy;
    }
    const auto optional = [&reader, &node](std::string_view key) { return reader.OptionalMember(*node, key).has_value(); };
    if (optional("moneyPerKill")) reader.ReadInt32(*node, "moneyPerKill", KillMoney, economy.moneyPerKill);
    if (optional("bulletReachAtBaseRange")) {
        reader.ReadFloat(*node, "bulletReachAtBaseRange", Reach, economy.bulletReachAtBaseRange);
    }
    if (optional("towerIncrement")) reader.ReadInt32(*node, "towerIncrement", TowerStep, economy.towerIncrement);
    if (optional("towerCount")) reader.ReadInt32(*node, "towerCount", TowerBars, economy.towerCount);
    if (optional("adRewardLevels")) reader.ReadInt32(*node, "adRewardLevels", AdLevels, economy.adRewardLevels);
    if (optional("interstitialInterval")) {
        reader.ReadFloat(*node, "interstitialInterval", AdInterval, economy.interstitialInterval);
    }
    return economy;
}

}  // namespace

std::unique_ptr<GameParameter> GameParameterReader::Read(const Engine::Json& json, std::string* error) {
    AssetReader reader{std::string(GameParameter::FileName)};
    const AssetNode root = AssetReader::Root(json);
    std::unique_ptr<GameParameter> parameter(new GameParameter());

    if (!json.is_object()) {
        reader.Fail(root, "must be an object (a { } record) at the top");
        if (error) *error = reader.Error();
        return nullptr;
    }
    // Every value's type is checked before it is taken, so nothing here should throw; but a
    // design file must never take the game down, whatever the JSON library may do.
    try {
        parameter->_newGameData = ReadNewGameData(reader, root);

        // The templates come first: the levels name them.
        if (const std::optional<AssetNode> templates = reader.Member(root, "templates")) {
            const std::vector<AssetNode> entries = reader.ListMember(*templates, "enemies");
            for (const AssetNode& entry : entries) {
                parameter->_enemyTemplates.push_back(ReadEnemyTemplate(reader, entry, parameter->_enemyTemplates));
            }
            if (entries.empty()) reader.Fail(*templates, "enemies", "must hold at least one enemy template");
            parameter->_bulletTemplate = ReadBulletTemplate(reader, *templates);
        }

        const std::vector<AssetNode> levels = reader.ListMember(root, "levels");
        for (const AssetNode& level : levels) {
            parameter->_levelDatas.push_back(ReadLevel(reader, level, parameter->_enemyTemplates));
        }
        if (levels.empty()) reader.Fail(root, "levels", "must hold at least one level");

        reader.ReadFloat(root, "enemySpawnDistance", SpawnDistance, parameter->_enemySpawnDistance);
        for (const AssetNode& entry : reader.ListMember(root, "powerUpDisplayDatas")) {
            parameter->_powerUpDisplayDatas.push_back(ReadPowerUpDisplay(reader, entry));
        }
        parameter->_baseFireRateValues = ReadGrowth(reader, root, "baseFireRateValues");
        parameter->_basePowerValues = ReadGrowth(reader, root, "basePowerValues");
        parameter->_baseLengthValues = ReadGrowth(reader, root, "baseLengthValues");
        parameter->_baseIncomeValues = ReadGrowth(reader, root, "baseIncomeValues");
        parameter->_milestoneBenefits = ReadMilestoneTable(reader, root);
        ReadScenery(reader, root, parameter->_levelsPerSceneryBand, parameter->_sceneryBands);
        if (reader.OptionalMember(root, "feverDuration")) {
            reader.ReadFloat(root, "feverDuration", FeverSeconds, parameter->_feverDuration);
        }
        parameter->_economy = ReadEconomy(reader, root);
    } catch (const std::exception& exception) {
        reader.Fail(root, fmt::format("could not be read: {}", exception.what()));
    }

    if (reader.HasFailed()) {
        if (error) *error = reader.Error();
        return nullptr;
    }
    return parameter;
}

std::unique_ptr<GameParameter> GameParameterReader::LoadAsset(const Engine::Assets& assets, std::string* error) {
    // The asset layer logs why a file is missing, unreadable or not JSON; the first error it logs
    // is the most telling (the file layer's reason comes before the asset layer's summary), and
    // it goes into the one message this returns.
    std::string assetFault;
    Engine::Subscription listening = Engine::Log::MessageReceived().Subscribe([&](const Engine::LogEntry& entry) {
        if (entry.type == Engine::LogType::Error && assetFault.empty()) assetFault = entry.text;
    });
    const std::optional<Engine::Json> json =
        assets.LoadJson(GameParameter::AssetPath, GameParameter::MaxFileBytes);
    listening.Dispose();

    if (!json) {
        if (error) {
            *error = fmt::format("{}: could not be loaded: {}", GameParameter::FileName,
                                 assetFault.empty() ? std::string("no reason given") : assetFault);
        }
        return nullptr;
    }
    return Read(*json, error);
}

}  // namespace Game::Data
