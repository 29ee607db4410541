// The framework in the game's scene: its per-frame step (the system service with the ad service,
// analytics and a showing banner, and the SDKs' main-thread turn), and the time from building a
// level's scene to its first interactive frame, with and without the framework.
#include <benchmark/benchmark.h>

#include <memory>

#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Engine/Scene/SceneManager.h"
#include "Framework/System/SdkPump.h"
#include "Framework/System/SystemService.h"
#include "Game/Flow/GameManager.h"
#include "Game/Flow/GameScene.h"
#include "Game/Flow/GameStates.h"
#include "Sdk/Runtime/SdkConfig.h"
#include "Sdk/Runtime/SdkRuntime.h"
#include "bench/BenchSupport.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;

// Nothing saved for the next measurement (each world has fresh SDKs of its own).
void StartFresh(const BenchSupport::DataFolder& data) { data.Clear(); }

bool Interactive(Engine::World& world) {
    auto* manager = world.Services().Resolve<Game::GameManager>();
    return manager && dynamic_cast<Game::PlayerInputGameState*>(manager->CurrentState()) != nullptr;
}

void BM_FrameworkFrameStep(benchmark::State& state) {
    Engine::Log::SetMinimumConsoleLevel(Engine::LogType::Exception);
    if (!BenchSupport::LoadDesignData()) {
        state.SkipWithError("the design data does not load");
        return;
    }
    const BenchSupport::DataFolder data("brackwall-framework-bench");
    StartFresh(data);
    auto world = std::make_unique<Engine::World>();
    Game::GameScene::Register(*world);
    Engine::SceneManager::Of(*world).LoadScene(Game::GameScene::BuildIndex);
    // Play until the framework has started and the banner is on screen.
    auto* system = world->Services().Resolve<Ostrel::HyperCasual::SystemService>();
    for (int frame = 0; frame < 600 && !(system && system->Started() &&
                                         Sdk::Runtime::Of(*world).Mediation().VisibleBanner().has_value());
         ++frame) {
        world->RunFrame(Frame);
        system = world->Services().Resolve<Ostrel::HyperCasual::SystemService>();
    }
    if (!system || !Sdk::Runtime::Of(*world).Mediation().VisibleBanner()) {
        state.SkipWithError("the framework did not start with a banner");
        return;
    }
    Ostrel::HyperCasual::SdkPump& pump = Ostrel::HyperCasual::SdkPump::Of(*world);
    for (auto _ : state) {
        system->OnUpdate();
        pump.Update(Frame, Frame);
    }
}
BENCHMARK(BM_FrameworkFrameStep);

// From an empty world to the first frame that reads the player's swipes. The ad SDK's
// initialisation runs in the background of play, so the framework adds only the building and
// starting of its objects (and, with it, reading the SDK configuration).
void BM_StartToFirstInteractiveFrame(benchmark::State& state) {
    Engine::Log::SetMinimumConsoleLevel(Engine::LogType::Exception);
    if (!BenchSupport::LoadDesignData()) {
        state.SkipWithError("the design data does not load");
        return;
    }
    const BenchSupport::DataFolder data("brackwall-start-bench");
    const bool withFramework = state.range(0) != 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        StartFresh(data);
        state.ResumeTiming();
        auto world = std::make_unique<Engine::World>();
        if (withFramework) {
            std::string error;
            if (const std::optional<Sdk::SdkConfig> config = Sdk::LoadSdkConfig(world->GetAssets(), &error)) {
                Sdk::Runtime::Of(*world).Configure(*config);
            }
        }
        Game::GameScene::Register(*world, withFramework ? Game::GameScene::Framework::Included
                                                        : Game::GameScene::Framework::Left);
        Engine::SceneManager::Of(*world).LoadScene(Game::GameScene::BuildIndex);
        frames = 0;
        while (!Interactive(*world) && frames < 60) {
            world->RunFrame(Frame);
            ++frames;
        }
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.SetLabel(withFramework ? "with the framework" : "without the framework");
}
BENCHMARK(BM_StartToFirstInteractiveFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
