// The frame rate the game really reaches in its window on the real-time clock: the bot plays for
// five seconds of wall-clock time in a 540 × 960 window and `fps` counts the frames shown per
// second. The label says whether the driver gave vsync; under Xvfb it does not, so the loop's own
// pacing sets the rate. The argument 0 keeps the target the game sets (the framework asks for the
// screen's refresh rate); any other is the target, set again before every frame because the
// framework sets its own when a scene starts. Runs under a display (Xvfb in CI); without one it
// is skipped.
#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>
#include <string>

#include "App/WindowedRun.h"
#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Engine/Platform/Window.h"
#include "Game/Data/GameParameter.h"
#include "bench/BenchSupport.h"

namespace {

constexpr double MeasuredSeconds = 5.0;

void BM_WindowedFrameRate(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Engine::Log::SetMinimumConsoleLevel(Engine::LogType::Error);
    if (const auto whyNot = Engine::Window::WhyNoDisplay()) {
        state.SkipWithError(whyNot->c_str());
        return;
    }
    if (!BenchSupport::LoadDesignData()) {
        state.SkipWithError("the design data does not load");
        return;
    }
    const BenchSupport::DataFolder data("brackwall-frame-rate-bench");
    const int targetFrameRate = static_cast<int>(state.range(0));
    {
        App::Options options;
        options.bot = true;
        std::ostringstream out;
        std::ostringstream errors;
        App::WindowedGame game(options, out, errors);
        game.SetFrameTiming(App::WindowedGame::FrameTiming::RealTime);
        if (!game.Start()) {
            state.SkipWithError(("the game did not start: " + errors.str()).c_str());
        } else {
            Engine::Clock& clock = game.World().GetClock();
            const auto step = [&] {
                if (targetFrameRate > 0) clock.SetTargetFrameRate(targetFrameRate);
                return game.Step();
            };
            for (int frame = 0; frame < 30; ++frame) step();  // textures and text made
            for (auto _ : state) {
                int frames = 0;
                const Clock::time_point start = Clock::now();
                const Clock::time_point end = start + std::chrono::duration_cast<Clock::duration>(
                                                          std::chrono::duration<double>(MeasuredSeconds));
                while (Clock::now() < end && step()) ++frames;
                const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
                state.counters["fps"] = frames / seconds;
            }
            state.counters["target"] = clock.TargetFrameRate();
            state.SetLabel(game.Window().HasVsync() ? "vsync" : "no vsync");
        }
    }
}
// The game's own target and a target of 30 frames per second.
BENCHMARK(BM_WindowedFrameRate)->Arg(0)->Arg(30)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
