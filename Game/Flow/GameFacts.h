#pragma once

#include <cstdint>
#include <string>

namespace Game {

// What the game's event hub tells about play, beyond the events the gameplay objects need from
// each other: the facts the trace, the sounds and the level report listen to.

// An enemy came out of the schedule.
struct SpawnFact {
    bool rightLane = false;
    std::int64_t health = 0;
    std::string templateName;
};

// A bullet hit an enemy; a lethal hit leaves no health.
struct HitFact {
    std::int64_t damage = 0;
    std::int64_t remainingHealth = 0;
};

// Every enemy of the level was killed or got through.
struct LevelResultFact {
    std::int32_t levelIndex = 0;
    std::int32_t kills = 0;
    std::int32_t through = 0;
    std::int32_t stars = 0;
};

// The progress was written (or the write failed) at a level's end.
struct SaveFact {
    std::int32_t levelIndex = 0;  // the level the saved progress starts at
    bool saved = false;
};

}  // namespace Game
