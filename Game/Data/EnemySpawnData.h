#pragma once

#include <cstdint>
#include <string>

namespace Game::Data {

// One enemy of a level's schedule.
struct EnemySpawnData {
    std::string prefab;           // name of the enemy template to clone (see EnemyTemplateData)
    float interval = 0.0f;        // seconds to wait before it appears, counted from the previous
                                  // enemy's appearance (the first: from the start of the level);
                                  // 0 brings it in the same burst as the previous one
    std::int64_t baseHealth = 0;  // its starting health
    bool isRightLane = false;     // true: the right cannon's lane; false: the left one

    bool operator==(const EnemySpawnData&) const = default;
};

}  // namespace Game::Data
