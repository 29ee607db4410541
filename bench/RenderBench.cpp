// The renderer drawing a busy moment of the real game scene (the bot playing, twenty enemies
// walking, shots in flight, particles) at 540 × 960 into a hidden window: the median time of
// one frame, drawing and the driver's work included, and the renderer's name as the label.
// Runs under a display (Xvfb in CI); without one it is skipped.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "App/SwipeBot.h"
#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Storage/Assets.h"
#include "Engine/Storage/DataDirectory.h"
#include "Game/Combat/Bullet.h"
#include "Game/Combat/Enemy.h"
#include "Game/Combat/EnemyFactory.h"
#include "Game/Conveyor/CannonSortableQueue.h"
#include "Game/Data/GameParameter.h"
#include "Game/Flow/GameScene.h"
#include "bench/BusyGameScene.h"

namespace {

using namespace BenchSupport;

double ThreadCpuMilliseconds() { return CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID); }

void BM_RenderBusyGameScene(benchmark::State& state) {
    Engine::Log::SetMinimumConsoleLevel(Engine::LogType::Error);
    if (std::getenv("BRACKWALL_ASSETS_DIR") == nullptr) Engine::Assets::SetRoot(BRACKWALL_SOURCE_ASSETS);
    if (!Game::Data::GameParameter::Load()) {
        state.SkipWithError("the design data does not load");
        return;
    }
    HiddenWindow window("render bench");
    if (!window.IsOpen()) {
        state.SkipWithError(window.WhyNot().c_str());
        return;
    }
    const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "brackwall-render-bench";
    std::filesystem::remove_all(dataDir);
    Engine::DataDirectory::SetOverride(dataDir);
    {
        Engine::World world;
        world.GetScreen().SetSize(Width, Height);
        App::SwipeBot bot(7);
        Game::GameScene::Register(world);
        Engine::SceneManager::Of(world).LoadScene(Game::GameScene::BuildIndex);
        for (int frame = 0; frame < 120; ++frame) bot.RunFrame(world, FrameTime);  // the level is under way
        SpawnEnemies(world);
        // Play on, briefly (the bot shoots them down), until a shot is in flight among sparks.
        for (int frame = 0; frame < 120; ++frame) {
            bot.RunFrame(world, FrameTime);
            if (CountActive<Game::Object::Bullet>(world) >= 1 && CountParticles(world) >= 10) break;
        }

        Engine::Renderer renderer;
        if (!renderer.IsReady()) {
            state.SkipWithError("the renderer is not ready");
        } else {
            for (int i = 0; i < 10; ++i) renderer.Render(world, Width, Height);  // textures and text made
            glFinish();
            std::vector<double> frameMs, cpuMs;
            for (auto _ : state) {
                const auto start = std::chrono::steady_clock::now();
                const double cpuStart = ThreadCpuMilliseconds();
                renderer.Render(world, Width, Height);
                glFinish();  // the software rasteriser's threads finish the frame too
                cpuMs.push_back(ThreadCpuMilliseconds() - cpuStart);
                frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            }
            state.counters["median_frame_ms"] = Median(frameMs);
            state.counters["median_thread_cpu_ms"] = Median(cpuMs);
            state.counters["enemies"] = CountActive<Game::Object::Enemy>(world);
            state.counters["bullets"] = CountActive<Game::Object::Bullet>(world);
            state.counters["particles"] = CountParticles(world);
            state.SetLabel(renderer.RendererString());
        }
    }
    Engine::DataDirectory::ClearOverride();
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_RenderBusyGameScene)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

}  // namespace
