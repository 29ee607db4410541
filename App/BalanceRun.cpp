/*
 * Plays balance jobs headless, in simulated time, and turns what happens into plain result rows.
 * BalanceSeed derives the seed of a run, PlayBalanceRun plays one level once, and
 * PlayBalanceCampaign plays the levels in a row with the economy on. Both players first save a
 * starting progress into the data folder, then build a world on it, subscribe to the scene
 * loading, load the game scene and step frames until a goal or a time limit is reached. The counts
 * come from two sources: the game's event streams while it runs, and the LevelReport once the loop
 * has ended.
 */
#include "App/BalanceRun.h"

#include <stdexcept>

#include <fmt/format.h>

#include "App/EconomyBot.h"
#include "App/LevelReport.h"
#include "Engine/Core/World.h"
#include "Engine/Particles/ParticleSimulation.h"
#include "Engine/Scene/SceneManager.h"
#include "Game/Data/GameData.h"
#include "Game/Data/GameModel.h"
#include "Game/Data/GameParameter.h"
#include "Game/Data/LevelData.h"
#include "Game/Data/PlayerStatType.h"
#include "Game/Events/GameFacts.h"
#include "Game/Flow/GameManager.h"
#include "Game/Flow/GameScene.h"
#include "Game/Events/IGameEventStream.h"

namespace App {

namespace {

// Simulated time per frame, whatever the real time a frame takes, so the pace of the machine does
// not enter the results.
constexpr float FrameTime = 1.0f / 60.0f;

// A step of a 32-bit mixing function, so that neighbouring jobs get unrelated seeds.
std::uint32_t Mix(std::uint32_t value) {
    // Each step can be undone (a shift-xor, or a product with an odd number modulo 2^32), so two
    // different inputs cannot give the same output. Zero stays zero.
    value ^= value >> 16;
    value *= 0x7feb352dU;
    value ^= value >> 15;
    value *= 0x846ca68bU;
    value ^= value >> 16;
    return value;
}

}  // namespace

// Mixes after each part instead of adding the parts up, so their order counts: level 1 with run 0
// does not simply fall together with level 0 and run 1. Changing the order or the mixing changes
// every seed, and with it what a given base seed plays.
std::uint32_t BalanceSeed(std::uint32_t baseSeed, std::int32_t levelIndex, BotSkill skill, std::int32_t run) {
    std::uint32_t seed = Mix(baseSeed);
    seed = Mix(seed ^ static_cast<std::uint32_t>(levelIndex));
    seed = Mix(seed ^ static_cast<std::uint32_t>(skill));
    seed = Mix(seed ^ static_cast<std::uint32_t>(run));
    // Zero is replaced by 1. It does occur: Mix(0) is 0, so base seed 0, level 0, run 0 and a
    // skill whose value is 0 end up here with 0.
    return seed == 0 ? 1 : seed;
}

BalanceRunResult PlayBalanceRun(const BalanceJob& job, const Game::Data::GameParameter& design,
                                const std::filesystem::path& dataFolder) {
    BalanceRunResult result;
    result.job = job;
    result.enemies = design.GetLevelData(job.levelIndex).EnemyCount();

    // The save has to be on disk before the scene loads, as the scene takes its starting level
    // from it.
    Game::Data::GameData start = Game::Data::GameData::Fresh(design);
    start.level = job.levelIndex;
    // Without it the scene would start at another level and the run would measure the wrong one.
    if (!start.Save(Game::Util::SaveDataUtil(dataFolder))) {
        throw std::runtime_error(fmt::format("cannot save the progress at level {} (see the log)", job.levelIndex + 1));
    }

    Engine::World world;
    world.SetDataFolder(dataFolder);
    world.SeedRandom(job.seed);
    design.CopyTo(world);
    BalanceBot bot(job.skill, job.seed);
    LevelReport report(world, nullptr);
    Engine::Subscription shots;
    // The event stream is looked up once a scene has loaded, because it is resolved from the
    // world's services then. The handlers write to locals of this function by reference, so they
    // are disposed before it returns.
    Engine::Subscription sceneLoaded = Engine::SceneManager::Of(world).SceneLoaded().Subscribe([&](int) {
        if (auto* events = world.Services().Resolve<Game::IGameEventStream>()) {
            shots = events->ShotEventStream().Subscribe([&](bool) { ++result.shots; });
        }
    });
    Engine::ParticleSimulation::Of(world).SetDrawn(false);
    Game::GameScene::Register(world, Game::GameScene::Framework::Left);
    Engine::SceneManager::Of(world).LoadScene(Game::GameScene::BuildIndex);

    // Ends with the first level result, so a following level is not measured. At 1/60 s a frame,
    // the limit of 300 s allows about 18000 frames. The bot steps after BeginFrame and before
    // Update, so the game's update sees what the bot did in the same frame.
    while (report.Results().empty() && world.GetClock().TimeSinceStart() < BalanceLevelTimeLimit) {
        world.BeginFrame(FrameTime);
        bot.Step(world);
        world.Update();
        world.EndFrame();
    }
    shots.Dispose();
    sceneLoaded.Dispose();
    // Out of time: finished stays false and kills, through and stars stay 0, while shots keeps
    // what was counted. The seconds are the world's whole time here, not the level's own.
    if (report.Results().empty()) {
        result.seconds = world.GetClock().TimeSinceStart();
        return result;
    }
    const LevelResult& level = report.Results().front();
    result.kills = level.kills;
    result.through = level.through;
    result.stars = level.stars;
    result.seconds = level.seconds;
    result.finished = true;
    return result;
}

std::vector<BalanceRunResult> PlayBalanceCampaign(const BalanceJob& job, const Game::Data::GameParameter& design,
                                                  const std::filesystem::path& dataFolder) {
    // Row i belongs to level index i, whatever levelIndex the job came with. Rows are filled in up
    // front, so a level that is not reached still has its job and enemy count, with finished
    // false.
    std::vector<BalanceRunResult> rows(static_cast<std::size_t>(job.ResultCount()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].job = job;
        rows[i].job.levelIndex = static_cast<std::int32_t>(i);
        rows[i].enemies = design.GetLevelData(rows[i].job.levelIndex).EnemyCount();
    }
    // Null for a level outside the campaign, which each caller checks before writing.
    const auto row = [&rows](std::int32_t levelIndex) {
        return levelIndex >= 0 && static_cast<std::size_t>(levelIndex) < rows.size() ? &rows[levelIndex] : nullptr;
    };
    if (!Game::Data::GameData::Fresh(design).Save(Game::Util::SaveDataUtil(dataFolder))) {
        throw std::runtime_error("cannot save a fresh progress (see the log)");
    }

    Engine::World world;
    world.SetDataFolder(dataFolder);
    world.SeedRandom(job.seed);
    design.CopyTo(world);
    BalanceBot bot(job.skill, job.seed);
    EconomyBot economyBot(job.seed);
    LevelReport report(world, nullptr);
    // Money spent since the last level start. A purchase comes before its level begins, so it is
    // held here and booked on the level that starts next.
    std::int64_t spentInShop = 0;
    // Also the index of the level being played, since the levels are cleared in order from 0: with
    // 3 cleared, shots go to row 3. They add up over all tries of the level.
    std::int32_t cleared = 0;
    std::int32_t failedInARow = 0;
    Engine::SubscriptionList listening;
    Engine::Subscription sceneLoaded = Engine::SceneManager::Of(world).SceneLoaded().Subscribe([&](int) {
        // Drops the handlers of the scene before, so that an event is not counted by two sets of
        // them.
        listening.DisposeAll();
        auto* events = world.Services().Resolve<Game::IGameEventStream>();
        if (!events) return;
        listening.Add(events->ShotEventStream().Subscribe([&](bool) {
            if (BalanceRunResult* r = row(cleared)) ++r->shots;
        }));
        listening.Add(events->LevelStartEventStream().Subscribe([&](std::int32_t level) {
            BalanceRunResult* r = row(level);
            auto* manager = world.Services().Resolve<Game::GameManager>();
            // Leaving here keeps spentInShop for the next level start.
            if (!r || !manager || !manager->ModelOrNull()) return;
            ++r->attempts;
            r->spent += spentInShop;
            spentInShop = 0;
            // Overwritten at each try, so the row ends up with the stat levels of the last one.
            for (int stat = 0; stat < 4; ++stat) {
                r->statLevels[stat] = manager->Model().StatLevel(static_cast<Game::Util::PlayerStatType>(stat));
            }
        }));
        listening.Add(events->EconomyEventStream().Subscribe([&](const Game::EconomyFact& fact) {
            using Kind = Game::EconomyFact::Kind;
            if (fact.kind == Kind::Purchase) spentInShop += fact.amount;
            if (fact.kind == Kind::LevelFailed) ++failedInARow;
            // Only a cleared level pays, so what follows ends the row of failures and completes
            // the level.
            if (fact.kind != Kind::Earned) return;
            failedInARow = 0;
            if (BalanceRunResult* r = row(fact.levelIndex)) {
                r->earned = fact.amount;
                r->money = fact.money;
                r->finished = true;
                ++cleared;
            }
        }));
    });
    Engine::ParticleSimulation::Of(world).SetDrawn(false);
    Game::GameScene::Register(world, Game::GameScene::Framework::Left, Game::GameScene::Economy::On);
    Engine::SceneManager::Of(world).LoadScene(Game::GameScene::BuildIndex);

    // One budget for the whole campaign, not a limit for each level: 20 levels share 6000 s, and a
    // slow level uses up time of the later ones.
    const double timeLimit = BalanceLevelTimeLimit * static_cast<double>(rows.size());
    while (cleared < job.ResultCount() && failedInARow < BalanceMostAttempts &&
           world.GetClock().TimeSinceStart() < timeLimit) {
        world.BeginFrame(FrameTime);
        // The swiping bot sits out a frame in which the economy bot's Step returns true.
        if (!economyBot.Step(world)) bot.Step(world);
        world.Update();
        world.EndFrame();
    }
    listening.DisposeAll();
    sceneLoaded.Dispose();
    // Each level's counts are those of the try that cleared it (or of its last try).
    for (const LevelResult& level : report.Results()) {
        // A later result of the same level overwrites the earlier one.
        if (BalanceRunResult* r = row(level.levelIndex)) {
            r->kills = level.kills;
            r->through = level.through;
            r->stars = level.stars;
            r->seconds = level.seconds;
        }
    }
    return rows;
}

}  // namespace App
