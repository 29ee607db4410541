/*
 * Owns a level's spawn list and hands out its entries by checked index, as pointers into its own
 * vector that stay valid only while the level does.
 */
#include "Game/Data/LevelData.h"

#include <utility>

namespace Game::Data {

LevelData::LevelData(std::vector<EnemySpawnData> enemyData, float spawnInterval, bool breather)
    : _enemyData(std::move(enemyData)), _spawnInterval(spawnInterval), _breather(breather) {}

std::int32_t LevelData::EnemyCount() const { return static_cast<std::int32_t>(_enemyData.size()); }

const EnemySpawnData* LevelData::GetSpawnDataFromIndex(std::int32_t index) const {
    // An empty list gives null even for index 0.
    if (index < 0 || index >= EnemyCount()) return nullptr;
    return &_enemyData[static_cast<std::size_t>(index)];
}

}  // namespace Game::Data
