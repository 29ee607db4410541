// What each rung of the quality ladder costs: the busy moment of the real game scene (the bot
// playing, twenty more enemies walking, shots in flight among sparks) drawn at 540 × 960 into a
// hidden window with the rung's back buffer, MSAA count and shadow cascades, set through the
// world's RenderQuality as the framework sets them. Per frame, drawing and the driver's work
// included (glFinish):
//   main_thread_cpu_ms  CPU time of the thread that draws,
//   process_cpu_ms      CPU time of the whole process, the software rasteriser's threads included,
//   frame_ms            wall-clock time,
// each the median of the measured frames, and process_cpu_vs_top, the rung's process CPU over
// the top rung's, measured in the same world just before. The scene stands still while it is
// measured, so every rung draws the same picture.
//
// The rungs are those of the phone-like screen (1080 × 1920, as headless), each drawn at the
// same share of the 540 × 960 window's pixels: the density from the 480-pixel floor of the
// smaller side up by steps of 1.1 to the screen's own, then MSAA 2, MSAA 4 and the second
// cascade. Each takes the preset whose shadow map is the smallest above the phone image's longer
// side, and the shadow distance of its cascade count (64, or 256 with two). The last rung is the
// floor of the 540 × 960 screen itself (480 × 856), where a desktop window's ladder ends.
// With BRACKWALL_LADDER_SCREENSHOTS set to a folder, each rung's picture is written there as
// rung-<index>.png. Runs under a display (Xvfb in CI); without one it is skipped.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Engine/Render/RenderQuality.h"
#include "Engine/Render/Renderer.h"
#include "Game/Combat/Bullet.h"
#include "Game/Combat/Enemy.h"
#include "bench/BenchSupport.h"
#include "bench/BusyGameScene.h"

namespace {

using namespace BenchSupport;

constexpr int SpawnFrames = 60;  // an enemy's entrance
constexpr int WarmUpFrames = 10;
constexpr int TopRungFrames = 60;
// The ladder's own values: the smaller side of the image never goes below this many pixels, the
// density climbs by this factor, and the shadow distance follows the cascade count.
constexpr float MinSmallerSide = 480.0f;
constexpr float DensityStep = 1.1f;
constexpr float ShadowDistanceOneCascade = 64.0f;
constexpr float ShadowDistanceTwoCascades = 256.0f;
// The phone whose ladder is drawn, at this share of its side in the window.
constexpr int PhoneWidth = 1080;
constexpr int PhoneHeight = 1920;
constexpr int ShareOfPhone = 2;  // the window is half the phone's width and height

struct Rung {
    std::string name;
    glm::ivec2 backBuffer{0, 0};  // in the window
    float longerSide = 0.0f;      // of the image on the screen the ladder is for, before the cap
    int msaa = 1;
    int cascades = 1;
};

int RoundUp4(int x) { return (x + 3) & ~3; }

// The image the ladder renders for a density scale on a width × height screen: the scale is
// raised to keep the smaller side at the floor and capped at the screen's own resolution.
Rung ImageOf(float scale, int width, int height) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    float rw = scale * w;
    float rh = scale * h;
    if (rw < rh && rw < MinSmallerSide) {
        scale = MinSmallerSide / w;
        rw = MinSmallerSide;
        rh = scale * h;
    } else if (rh <= rw && rh < MinSmallerSide) {
        scale = MinSmallerSide / h;
        rh = MinSmallerSide;
        rw = scale * w;
    }
    const float applied = std::min(scale, 1.0f);
    Rung rung;
    rung.backBuffer = {RoundUp4(static_cast<int>(std::ceil(applied * w))),
                       RoundUp4(static_cast<int>(std::ceil(applied * h)))};
    rung.longerSide = std::max(rw, rh);
    return rung;
}

std::vector<Rung> MakeLadder() {
    std::vector<Rung> ladder;
    auto phoneRung = [](float scale, int msaa, int cascades, std::string name) {
        Rung rung = ImageOf(scale, PhoneWidth, PhoneHeight);
        rung.name = name + ": " + std::to_string(rung.backBuffer.x) + "x" + std::to_string(rung.backBuffer.y) +
                    " on the phone";
        rung.backBuffer /= ShareOfPhone;
        rung.msaa = msaa;
        rung.cascades = cascades;
        return rung;
    };
    int step = 0;
    for (float scale = MinSmallerSide / static_cast<float>(PhoneWidth); scale < 1.0f; scale *= DensityStep) {
        ladder.push_back(phoneRung(scale, 1, 1, "density step " + std::to_string(step++)));
    }
    ladder.push_back(phoneRung(1.0f, 1, 1, "full density"));
    ladder.push_back(phoneRung(1.0f, 2, 1, "MSAA 2"));
    ladder.push_back(phoneRung(1.0f, 4, 1, "MSAA 4"));
    ladder.push_back(phoneRung(1.0f, 4, 2, "MSAA 4, two cascades"));
    Rung windowFloor = ImageOf(0.5f, Width, Height);  // below the floor: the floor
    windowFloor.name = "the 540x960 screen's own floor";
    ladder.push_back(windowFloor);
    return ladder;
}

const std::vector<Rung>& Ladder() {
    static const std::vector<Rung> ladder = MakeLadder();
    return ladder;
}

const Rung& TopRung() { return Ladder()[Ladder().size() - 2]; }

// Sets the rung as the framework does; the preset's name, for the label.
std::string Apply(Engine::World& world, const Rung& rung) {
    Engine::RenderQuality& quality = Engine::RenderQuality::Of(world);
    std::vector<Engine::RenderPipelineAsset>& assets = quality.Assets();
    int chosen = -1;
    for (int i = 0; i < static_cast<int>(assets.size()); ++i) {
        const int resolution = assets[static_cast<std::size_t>(i)].mainLightShadowmapResolution;
        if (static_cast<float>(resolution) > rung.longerSide &&
            (chosen < 0 || resolution < assets[static_cast<std::size_t>(chosen)].mainLightShadowmapResolution)) {
            chosen = i;
        }
    }
    if (chosen < 0) chosen = static_cast<int>(assets.size()) - 1;
    Engine::RenderPipelineAsset& asset = assets[static_cast<std::size_t>(chosen)];
    asset.msaaSampleCount = rung.msaa;
    asset.shadowCascadeCount = rung.cascades;
    asset.shadowDistance = rung.cascades == 2 ? ShadowDistanceTwoCascades : ShadowDistanceOneCascade;
    asset.renderScale = 1.0f;
    quality.SetBackBufferResolution(rung.backBuffer.x, rung.backBuffer.y, true);
    quality.SetActivePipeline(chosen);
    return asset.name + " " + std::to_string(asset.mainLightShadowmapResolution) + ", " +
           std::to_string(rung.backBuffer.x) + "x" + std::to_string(rung.backBuffer.y) + " here";
}

struct FrameCost {
    double mainThreadCpuMs = 0.0;
    double processCpuMs = 0.0;
    double frameMs = 0.0;
};

FrameCost DrawFrame(Engine::Renderer& renderer, Engine::World& world) {
    const auto start = std::chrono::steady_clock::now();
    const double threadStart = CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
    const double processStart = CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
    renderer.Render(world, Width, Height);
    glFinish();  // the software rasteriser's threads finish the frame too
    FrameCost cost;
    cost.mainThreadCpuMs = CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID) - threadStart;
    cost.processCpuMs = CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - processStart;
    cost.frameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return cost;
}

// The busy moment of the game scene in a hidden window, and a renderer for it: `measure` runs
// with both, or the benchmark is skipped with the reason.
template <typename Measure>
void OnTheBusyScene(benchmark::State& state, const char* title, Measure measure) {
    Engine::Log::SetMinimumConsoleLevel(Engine::LogType::Error);
    if (!LoadDesignData()) {
        state.SkipWithError("the design data does not load");
        return;
    }
    HiddenWindow window(title);
    if (!window.IsOpen()) {
        state.SkipWithError(window.WhyNot().c_str());
        return;
    }
    const DataFolder data("brackwall-quality-ladder-bench");
    Engine::World world;
    PlayToTheBusyMoment(world, SpawnFrames);
    Engine::Renderer renderer;
    if (!renderer.IsReady()) {
        state.SkipWithError("the renderer is not ready");
        return;
    }
    measure(renderer, world);
}

void BM_QualityLadder(benchmark::State& state) {
    const Rung& rung = Ladder()[static_cast<std::size_t>(state.range(0))];
    OnTheBusyScene(state, "quality ladder bench", [&](Engine::Renderer& renderer, Engine::World& world) {
        // The top rung first, as the yardstick of this world's picture.
        Apply(world, TopRung());
        for (int i = 0; i < WarmUpFrames; ++i) DrawFrame(renderer, world);  // targets, textures and text made
        std::vector<double> topProcess;
        for (int i = 0; i < TopRungFrames; ++i) topProcess.push_back(DrawFrame(renderer, world).processCpuMs);

        const std::string preset = Apply(world, rung);
        for (int i = 0; i < WarmUpFrames; ++i) DrawFrame(renderer, world);
        std::vector<double> mainThread, process, frame;
        for (auto _ : state) {
            const FrameCost cost = DrawFrame(renderer, world);
            mainThread.push_back(cost.mainThreadCpuMs);
            process.push_back(cost.processCpuMs);
            frame.push_back(cost.frameMs);
        }
        state.counters["main_thread_cpu_ms"] = Median(mainThread);
        state.counters["process_cpu_ms"] = Median(process);
        state.counters["frame_ms"] = Median(frame);
        state.counters["process_cpu_vs_top"] = Median(process) / std::max(Median(topProcess), 1e-9);
        state.counters["enemies"] = CountActive<Game::Object::Enemy>(world);
        state.SetLabel(rung.name + " (" + preset + ")");
        if (const char* folder = std::getenv("BRACKWALL_LADDER_SCREENSHOTS")) {
            DrawFrame(renderer, world);
            const auto file = std::filesystem::path(folder) / ("rung-" + std::to_string(state.range(0)) + ".png");
            renderer.SaveScreenshot(file, Width, Height);
        }
    });
}
BENCHMARK(BM_QualityLadder)
    ->DenseRange(0, static_cast<int>(Ladder().size()) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(120);

using Lookup = Engine::Renderer::ShadowLookup;

// One measured frame with the shadow map read as `lookup` says. A function of its own for each, so
// that a profiler tells them apart: under callgrind with LP_NUM_THREADS=0 (the rasteriser on this
// thread), each one's inclusive instructions over its calls are one frame's.
template <Lookup lookup>
[[gnu::noinline]] FrameCost DrawWith(Engine::Renderer& renderer, Engine::World& world) {
    renderer.SetShadowLookup(lookup);
    return DrawFrame(renderer, world);
}

// What the shadow lookup itself costs on each rung: the same picture drawn with the map read
// four times a pixel (what every rung did before one filtered read), with the rung's own lookup
// (one filtered read; four with two cascades) and with none (the map drawn as ever, every pixel
// lit), one frame of each in turn, so that a load on the shared machine falls on all three alike.
// Per frame, medians of CPU time (process: the rasteriser's threads included):
//   four_reads_cpu_ms, rungs_own_cpu_ms, no_lookup_cpu_ms, and the main thread's of each;
//   lookup_before_ms = four reads - none, lookup_after_ms = the rung's own - none.
void BM_ShadowLookup(benchmark::State& state) {
    const Rung& rung = Ladder()[static_cast<std::size_t>(state.range(0))];
    OnTheBusyScene(state, "shadow lookup bench", [&](Engine::Renderer& renderer, Engine::World& world) {
        const std::string preset = Apply(world, rung);
        for (int i = 0; i < WarmUpFrames; ++i) {  // each variant's shaders made, outside DrawWith
            for (const Lookup lookup : {Lookup::FourReads, Lookup::RungsOwn, Lookup::None}) {
                renderer.SetShadowLookup(lookup);
                DrawFrame(renderer, world);
            }
        }
        std::vector<double> four, own, none, fourMain, ownMain, noneMain;
        for (auto _ : state) {
            const FrameCost a = DrawWith<Lookup::FourReads>(renderer, world);
            const FrameCost b = DrawWith<Lookup::RungsOwn>(renderer, world);
            const FrameCost c = DrawWith<Lookup::None>(renderer, world);
            four.push_back(a.processCpuMs);
            own.push_back(b.processCpuMs);
            none.push_back(c.processCpuMs);
            fourMain.push_back(a.mainThreadCpuMs);
            ownMain.push_back(b.mainThreadCpuMs);
            noneMain.push_back(c.mainThreadCpuMs);
        }
        renderer.SetShadowLookup(Lookup::RungsOwn);
        state.counters["four_reads_cpu_ms"] = Median(four);
        state.counters["rungs_own_cpu_ms"] = Median(own);
        state.counters["no_lookup_cpu_ms"] = Median(none);
        state.counters["four_reads_main_ms"] = Median(fourMain);
        state.counters["rungs_own_main_ms"] = Median(ownMain);
        state.counters["no_lookup_main_ms"] = Median(noneMain);
        state.counters["lookup_before_ms"] = Median(four) - Median(none);
        state.counters["lookup_after_ms"] = Median(own) - Median(none);
        state.SetLabel(rung.name + " (" + preset + ")");
    });
}
// BRACKWALL_LOOKUP_ROUNDS=N measures N rounds instead, for a run under a profiler.
benchmark::IterationCount LookupRounds() {
    const char* rounds = std::getenv("BRACKWALL_LOOKUP_ROUNDS");
    const long count = rounds ? std::strtol(rounds, nullptr, 10) : 0;
    return count > 0 ? count : 60;
}
BENCHMARK(BM_ShadowLookup)
    ->DenseRange(0, static_cast<int>(Ladder().size()) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(LookupRounds());

}  // namespace
