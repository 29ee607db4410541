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
#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Engine/Render/Renderer.h"
#include "Game/Combat/Bullet.h"
#include "Game/Combat/Enemy.h"
#include "bench/BenchSupport.h"
#include "bench/BusyGameScene.h"

namespace {

using namespace BenchSupport;

double ThreadCpuMilliseconds() { return CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID); }

void BM_RenderBusyGameScene(benchmark::State& state) {
    Engine::Log::SetMinimumConsoleLevel(Engine::LogType::Error);
    if (!LoadDesignData()) {
        state.SkipWithError("the design data does not load");
        return;
    }
    HiddenWindow window("render bench");
    if (!window.IsOpen()) {
        state.SkipWithError(window.WhyNot().c_str());
        return;
    }
    const DataFolder data("brackwall-render-bench");
    {
        Engine::World world;
        PlayToTheBusyMoment(world, 0);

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
}
BENCHMARK(BM_RenderBusyGameScene)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

}  // namespace
