#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "App/BalanceBot.h"

namespace Game::Data {
class GameParameter;
}

namespace App {

// One level played once by one bot; or, with the economy, the first `campaignLevels` levels
// played one after another by one bot, from a fresh start.
struct BalanceJob {
    std::int32_t levelIndex = 0;
    BotSkill skill = BotSkill::Perfect;
    std::int32_t run = 0;     // which of the runs of this level and skill
    std::uint32_t seed = 1;   // of the world and the bot
    std::int32_t campaignLevels = 0;  // 0: the one level

    // How many results the job gives: one per level it plays.
    std::int32_t ResultCount() const { return campaignLevels > 0 ? campaignLevels : 1; }
};

// What came of it. Plain data, so that worker processes can hand it over in shared memory.
struct BalanceRunResult {
    BalanceJob job;
    std::int32_t enemies = 0;
    std::int32_t kills = 0;
    std::int32_t through = 0;
    std::int32_t stars = 0;
    std::int32_t shots = 0;
    double seconds = 0.0;    // simulated, from the level's start to its end
    bool finished = false;   // false: the level had not ended after BalanceLevelTimeLimit
    // With the economy: the tries the level took (a level without a star is played again), the
    // money the shop took before it and the result screen paid after it, the money left, and the
    // stat levels it was played with (FireRate, Range, Power, Income).
    std::int32_t attempts = 0;
    std::int64_t spent = 0;
    std::int64_t earned = 0;
    std::int64_t money = 0;
    std::int32_t statLevels[4] = {0, 0, 0, 0};
};

// A level still going after this long (simulated) is reported as unfinished.
inline constexpr double BalanceLevelTimeLimit = 300.0;
// A campaign stops at a level it has failed this many times in a row.
inline constexpr std::int32_t BalanceMostAttempts = 10;

// The seed of one run: every level, skill and run gets its own, and the same base seed gives
// the same seeds.
std::uint32_t BalanceSeed(std::uint32_t baseSeed, std::int32_t levelIndex, BotSkill skill, std::int32_t run);

// Plays the job's level headless in a new world, handed a copy of the design data, with the
// game scene (without the framework, which a balance run does not measure) and the job's bot,
// from the start of the level to its end. The progress in the data folder is set to the level
// first, so the scene starts there as it would for a player (std::runtime_error when it cannot be
// saved); the run's own saves then go to the same file, so runs that share a data folder must
// not overlap.
BalanceRunResult PlayBalanceRun(const BalanceJob& job, const Game::Data::GameParameter& design,
                                const std::filesystem::path& dataFolder);
// Plays the job's campaign: its bot (swiping, and tapping the economy's screens) plays the levels
// from the first with the economy on, from a fresh progress in the data folder, its money and
// stat levels carried on, each level until it is cleared. One result per level; the levels it did
// not reach (after BalanceMostAttempts failures of one, or BalanceLevelTimeLimit for each) are
// unfinished.
std::vector<BalanceRunResult> PlayBalanceCampaign(const BalanceJob& job, const Game::Data::GameParameter& design,
                                                  const std::filesystem::path& dataFolder);

}  // namespace App
