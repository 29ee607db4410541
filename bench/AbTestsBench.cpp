// A start of the framework on a stored record whose A/B list holds N draws (a record from an
// older build, another product or a hand edit), with the game's own declaration of its tests:
// from the system service's start to the draws sent as user properties. The start cuts the list
// to the declared tests, so the cost stays that of the product's own tests whatever N is.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Engine/Storage/Json.h"
#include "Engine/Storage/SettingsStore.h"
#include "Framework/Analytics/Analytics.h"
#include "Framework/System/FrameworkObjects.h"
#include "Framework/System/SystemService.h"
#include "bench/BenchSupport.h"

namespace {

using Ostrel::HyperCasual::SystemService;

constexpr float Frame = 1.0f / 60.0f;

// The record of an install that drew its groups long ago, with `count` draws.
std::string RecordWithDraws(int count) {
    Engine::Json draws = Engine::Json::array();
    for (int i = 0; i < count; ++i) draws.push_back("test" + std::to_string(i) + "_on");
    return Engine::Json{{"testGroupAssigned", true}, {"testGroupValues", std::move(draws)}}.dump();
}

void BM_StartWithStoredAbDraws(benchmark::State& state) {
    Engine::Log::SetMinimumConsoleLevel(Engine::LogType::Exception);
    if (!BenchSupport::LoadDesignData()) {
        state.SkipWithError("the design data does not load");
        return;
    }
    const BenchSupport::DataFolder data("brackwall-ab-bench");
    const std::string record = RecordWithDraws(static_cast<int>(state.range(0)));
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        data.Clear();
        auto world = std::make_unique<Engine::World>();
        world->Settings().SetString(SystemService::SaveDataKey, record);
        world->Settings().Save();
        const Ostrel::HyperCasual::FrameworkObjects objects = Ostrel::HyperCasual::FrameworkObjects::Build(*world);
        world->RunFrame(Frame);
        state.ResumeTiming();

        objects.systemService->ManualStart(*objects.cpiTestKit);  // the game declares no tests
        frames = 0;
        while (frames < 600 && !(objects.systemService->GetAnalytics() &&
                                 objects.systemService->GetAnalytics()->UserPropertySent())) {
            world->RunFrame(Frame);
            ++frames;
        }

        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    if (frames >= 600) state.SkipWithError("the draws never went out as user properties");
    state.counters["frames"] = frames;
}
BENCHMARK(BM_StartWithStoredAbDraws)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
