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

// --- Small checks shared by the records -----------------------------------------------------

void RequireAtLeast(AssetReader& reader, const AssetNode& object, std::string_view key, std::int64_t value,
                    std::int64_t minimum) {
    if (value >= minimum) return;
    reader.Fail(object, key, minimum == 1 ? "must be a positive integer" : fmt::format("must be {} or more", minimum));
}

void ReadNonNegative(AssetReader& reader, const AssetNode& object, std::string_view key, std::int32_t& out) {
    if (reader.ReadInt32(object, key, out)) RequireAtLeast(reader, object, key, out, 0);
}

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
    if (reader.ReadInt64(*node, "money", data.money)) RequireAtLeast(reader, *node, "money", data.money, 0);
    ReadNonNegative(reader, *node, "fireRateLevel", data.fireRateLevel);
    ReadNonNegative(reader, *node, "lengthLevel", data.lengthLevel);
    ReadNonNegative(reader, *node, "powerLevel", data.powerLevel);
    ReadNonNegative(reader, *node, "incomeLevel", data.incomeLevel);
    return data;
}

StatGrowthData ReadGrowth(AssetReader& reader, const AssetNode& root, std::string_view key) {
    StatGrowthData growth;
    const std::optional<AssetNode> node = reader.Member(root, key);
    if (!node) return growth;
    ReadNonNegative(reader, *node, "baseValue", growth.baseValue);
    if (reader.ReadInt32(*node, "growthCoef", growth.growthCoef)) {
        RequireAtLeast(reader, *node, "growthCoef", growth.growthCoef, 1);
    }
    if (reader.ReadInt32(*node, "maxValue", growth.maxValue) && growth.maxValue < growth.baseValue) {
        reader.Fail(*node, "maxValue", "must be at least baseValue");
    }
    ReadNonNegative(reader, *node, "baseCost", growth.baseCost);
    ReadNonNegative(reader, *node, "costIncrementPerLevel", growth.costIncrementPerLevel);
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
    if (reader.ReadFloatList(node, "bodySize", 3, size)) {
        if (std::any_of(size.begin(), size.end(), [](float v) { return !(v > 0.0f); })) {
            reader.Fail(node, "bodySize", "must be three positive numbers (width, height, depth)");
        }
        data.bodySize = glm::vec3(size[0], size[1], size[2]);
    }
    std::vector<float> color;
    if (reader.ReadFloatList(node, "color", 4, color)) {
        if (std::any_of(color.begin(), color.end(), [](float v) { return !(v >= 0.0f && v <= 1.0f); })) {
            reader.Fail(node, "color", "must be four numbers from 0 to 1 (red, green, blue, alpha)");
        }
        data.color = glm::vec4(color[0], color[1], color[2], color[3]);
    }
    if (reader.ReadFloat(node, "healthLabelOffset", data.healthLabelOffset) && data.healthLabelOffset < 0.0f) {
        reader.Fail(node, "healthLabelOffset", "must be 0 or more");
    }
    return data;
}

BulletTemplateData ReadBulletTemplate(AssetReader& reader, const AssetNode& templates) {
    BulletTemplateData data;
    const std::optional<AssetNode> node = reader.Member(templates, "bullet");
    if (!node) return data;
    if (reader.ReadInt64(*node, "power", data.power)) RequireAtLeast(reader, *node, "power", data.power, 1);
    if (reader.ReadFloat(*node, "speed", data.speed) && !(data.speed > 0.0f)) {
        reader.Fail(*node, "speed", "must be a positive number");
    }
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
    if (reader.ReadFloat(node, "interval", spawn.interval) && spawn.interval < 0.0f) {
        reader.Fail(node, "interval", "must be 0 or more seconds");
    }
    if (reader.ReadInt64(node, "baseHealth", spawn.baseHealth)) {
        RequireAtLeast(reader, node, "baseHealth", spawn.baseHealth, 1);
    }
    reader.ReadBool(node, "isRightLane", spawn.isRightLane);
    return spawn;
}

LevelData ReadLevel(AssetReader& reader, const AssetNode& node, const std::vector<EnemyTemplateData>& templates) {
    float spawnInterval = 0.0f;
    if (reader.OptionalMember(node, "spawnInterval") && reader.ReadFloat(node, "spawnInterval", spawnInterval) &&
        spawnInterval < 0.0f) {
        reader.Fail(node, "spawnInterval", "must be 0 or more seconds");
    }
    std::vector<EnemySpawnData> enemies;
    const std::vector<AssetNode> entries = reader.ListMember(node, "enemies");
    for (const AssetNode& entry : entries) enemies.push_back(ReadSpawn(reader, entry, templates));
    if (entries.empty()) reader.Fail(node, "enemies", "must hold at least one enemy (a level without enemies never ends)");
    return LevelData(std::move(enemies), spawnInterval);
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
    ReadNonNegative(reader, node, "level", level);
    if (reader.OptionalMember(node, "loopModifier")) ReadNonNegative(reader, node, "loopModifier", loopModifier);
    return MilestoneBenefitsStat(type, level, loopModifier);
}

MilestoneBenefitsData ReadMilestone(AssetReader& reader, const AssetNode& node) {
    MilestoneBenefitsData data;
    if (reader.ReadInt32(node, "requiredStep", data.requiredStep)) {
        RequireAtLeast(reader, node, "requiredStep", data.requiredStep, 1);
    }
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

}  // namespace

std::unique_ptr<GameParameter> GameParameterReader::Read(const Engine::Json& json, std::string* error) {
    AssetReader reader{std::string(GameParameter::FileName)};
    const AssetNode root = AssetReader::Root(json);
    std::unique_ptr<GameParameter> parameter(new GameParameter());

    if (!json.is_object()) reader.Fail(root, "must be an object (a { } record) at the top");
    if (!reader.HasFailed()) {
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

        if (reader.ReadFloat(root, "enemySpawnDistance", parameter->_enemySpawnDistance) &&
            !(parameter->_enemySpawnDistance > 0.0f)) {
            reader.Fail(root, "enemySpawnDistance", "must be a positive number");
        }
        for (const AssetNode& entry : reader.ListMember(root, "powerUpDisplayDatas")) {
            parameter->_powerUpDisplayDatas.push_back(ReadPowerUpDisplay(reader, entry));
        }
        parameter->_baseFireRateValues = ReadGrowth(reader, root, "baseFireRateValues");
        parameter->_basePowerValues = ReadGrowth(reader, root, "basePowerValues");
        parameter->_baseLengthValues = ReadGrowth(reader, root, "baseLengthValues");
        parameter->_baseIncomeValues = ReadGrowth(reader, root, "baseIncomeValues");
        parameter->_milestoneBenefits = ReadMilestoneTable(reader, root);
        if (reader.OptionalMember(root, "feverDuration") &&
            reader.ReadFloat(root, "feverDuration", parameter->_feverDuration) && parameter->_feverDuration < 1.0f) {
            reader.Fail(root, "feverDuration", "must be at least 1 second");
        }
    }

    if (reader.HasFailed()) {
        if (error) *error = reader.Error();
        return nullptr;
    }
    return parameter;
}

std::unique_ptr<GameParameter> GameParameterReader::LoadAsset(std::string* error) {
    // The asset layer logs why a file is missing or not JSON; that reason goes into the one
    // message this returns.
    std::string assetFault;
    Engine::Subscription listening = Engine::Log::MessageReceived().Subscribe([&](const Engine::LogEntry& entry) {
        if (entry.type == Engine::LogType::Error) assetFault = entry.text;
    });
    const std::optional<Engine::Json> json = Engine::Assets::LoadJson(GameParameter::AssetPath);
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
