#pragma once

#include <cstdint>
#include <vector>

#include "Game/Data/EnemySpawnData.h"

namespace Game::Data {

// One level: the enemies to spawn, in spawn order.
class LevelData {
public:
    LevelData() = default;
    explicit LevelData(std::vector<EnemySpawnData> enemyData, float spawnInterval = 0.0f, bool breather = false);

    std::int32_t EnemyCount() const;
    // The entry at index, or null when index is outside 0 .. EnemyCount() - 1.
    const EnemySpawnData* GetSpawnDataFromIndex(std::int32_t index) const;
    // A designer's note of the level's pace; the schedule uses each entry's own interval.
    float SpawnInterval() const { return _spawnInterval; }
    // A designer's mark for a level meant as a rest between harder ones, for the balance report;
    // play does not read it.
    bool IsBreather() const { return _breather; }

private:
    std::vector<EnemySpawnData> _enemyData;
    float _spawnInterval = 0.0f;
    bool _breather = false;
};

}  // namespace Game::Data
