// The whole game, played headless by the bot over the first ten levels: how many simulated
// seconds pass per second of wall-clock time, and the process's peak memory.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <sstream>

#include "App/HeadlessRun.h"
#include "Engine/Log/Log.h"
#include "bench/BenchSupport.h"

namespace {

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in kilobytes
}

void BM_BotPlaysTenLevels(benchmark::State& state) {
    Engine::Log::SetMinimumConsoleLevel(Engine::LogType::Warning);
    if (!BenchSupport::LoadDesignData()) {
        state.SkipWithError("the design data does not load");
        return;
    }
    const BenchSupport::DataFolder data("brackwall-bench");
    double simulated = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        data.Clear();  // every run starts from a fresh save
        state.ResumeTiming();

        App::Options options;
        options.headless = true;
        options.bot = true;
        options.levels = 10;
        std::ostringstream out;
        const App::RunSummary summary = App::RunHeadless(options, out);
        if (summary.exitCode != 0 || summary.levelsCompleted < 10) {
            state.SkipWithError("the bot did not finish ten levels");
            break;
        }
        simulated += summary.simulatedSeconds;
    }
    state.counters["sim_x_realtime"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["peak_rss_MB"] = PeakMegabytes();
}
BENCHMARK(BM_BotPlaysTenLevels)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
