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

// A step of the upgrade economy (a product option): a purchase in the shop, a stat level an ad
// paid for, the money a level paid, a milestone benefit claimed or declined, a failed level.
struct EconomyFact {
    enum class Kind { Purchase, AdReward, Earned, Claimed, Declined, LevelFailed };

    Kind kind = Kind::Purchase;
    std::int32_t levelIndex = 0;  // the level played (or about to be played, in the shop)
    std::string stat;             // Purchase, AdReward: the stat's name ("Income")
    std::int32_t statLevel = 0;   // Purchase, AdReward: its new level
    std::int64_t amount = 0;      // Purchase: the price; Earned: the money paid
    std::int32_t multiplier = 1;  // Earned: the gauge's multiplier (1: the plain amount)
    std::int32_t milestone = 0;   // Claimed, Declined: the milestone's index
    std::int64_t money = 0;       // the player's money afterwards
};

}  // namespace Game
