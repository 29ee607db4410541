// The whole game, played headless by the bot over the first ten levels: how many simulated
// seconds pass per second of wall-clock time, and the process's peak memory.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "App/HeadlessRun.h"
#include "Engine/Log/Log.h"
#include "Engine/Storage/Assets.h"
#include "Engine/Storage/DataDirectory.h"
#include "Game/Data/GameParameter.h"

namespace {

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in kilobytes
}

void BM_BotPlaysTenLevels(benchmark::State& state) {
    Engine::Log::SetMinimumConsoleLevel(Engine::LogType::Warning);
    if (std::getenv("BRACKWALL_ASSETS_DIR") == nullptr) Engine::Assets::SetRoot(BRACKWALL_SOURCE_ASSETS);
    if (!Game::Data::GameParameter::Load()) {
        state.SkipWithError("the design data does not load");
        return;
    }
    const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "brackwall-bench";
    double simulated = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dataDir);  // every run starts from a fresh save
        Engine::DataDirectory::SetOverride(dataDir);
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
    std::filesystem::remove_all(dataDir);
    Engine::DataDirectory::ClearOverride();
    state.counters["sim_x_realtime"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["peak_rss_MB"] = PeakMegabytes();
}
BENCHMARK(BM_BotPlaysTenLevels)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
