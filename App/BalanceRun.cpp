#include "App/BalanceRun.h"

#include <stdexcept>

#include <fmt/format.h>

#include "App/LevelReport.h"
#include "Engine/Core/World.h"
#include "Engine/Particles/ParticleSimulation.h"
#include "Engine/Scene/SceneManager.h"
#include "Game/Data/GameData.h"
#include "Game/Data/GameParameter.h"
#include "Game/Data/LevelData.h"
#include "Game/Flow/GameScene.h"
#include "Game/Flow/IGameEventStream.h"

namespace App {

namespace {

constexpr float FrameTime = 1.0f / 60.0f;

// A step of a 32-bit mixing function, so that neighbouring jobs get unrelated seeds.
std::uint32_t Mix(std::uint32_t value) {
    value ^= value >> 16;
    value *= 0x7feb352dU;
    value ^= value >> 15;
    value *= 0x846ca68bU;
    value ^= value >> 16;
    return value;
}

}  // namespace

std::uint32_t BalanceSeed(std::uint32_t baseSeed, std::int32_t levelIndex, BotSkill skill, std::int32_t run) {
    std::uint32_t seed = Mix(baseSeed);
    seed = Mix(seed ^ static_cast<std::uint32_t>(levelIndex));
    seed = Mix(seed ^ static_cast<std::uint32_t>(skill));
    seed = Mix(seed ^ static_cast<std::uint32_t>(run));
    return seed == 0 ? 1 : seed;
}

BalanceRunResult PlayBalanceRun(const BalanceJob& job, const std::filesystem::path& dataFolder) {
    BalanceRunResult result;
    result.job = job;
    result.enemies = Game::Data::GameParameter::GetLevelData(job.levelIndex).EnemyCount();

    Game::Data::GameData start = Game::Data::GameData::Fresh();
    start.level = job.levelIndex;
    // Without it the scene would start at another level and the run would measure the wrong one.
    if (!start.Save(Game::Util::SaveDataUtil(dataFolder))) {
        throw std::runtime_error(fmt::format("cannot save the progress at level {} (see the log)", job.levelIndex + 1));
    }

    Engine::World world;
    world.SetDataFolder(dataFolder);
    world.SeedRandom(job.seed);
    BalanceBot bot(job.skill, job.seed);
    LevelReport report(world, nullptr);
    Engine::Subscription shots;
    Engine::Subscription sceneLoaded = Engine::SceneManager::Of(world).SceneLoaded().Subscribe([&](int) {
        if (auto* events = world.Services().Resolve<Game::IGameEventStream>()) {
            shots = events->ShotEventStream().Subscribe([&](bool) { ++result.shots; });
        }
    });
    Engine::ParticleSimulation::Of(world).SetDrawn(false);
    Game::GameScene::Register(world, Game::GameScene::Framework::Left);
    Engine::SceneManager::Of(world).LoadScene(Game::GameScene::BuildIndex);

    while (report.Results().empty() && world.GetClock().TimeSinceStart() < BalanceLevelTimeLimit) {
        world.BeginFrame(FrameTime);
        bot.Step(world);
        world.Update();
        world.EndFrame();
    }
    shots.Dispose();
    sceneLoaded.Dispose();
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

}  // namespace App
