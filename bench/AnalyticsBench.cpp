// Cost of recording an analytics event. Until the analytics back end is ready an event is only
// queued: BM_AnalyticsRecordQueued is the framework's whole cost of a recording, against its
// budget of 1 µs. BM_AnalyticsRecordDelivered records with both back ends ready, so each event
// also goes through the two stand-in SDKs, which write it to their JSON Lines files; most of its
// time is theirs.
#include <memory>
#include <string>
#include <string_view>

#include <benchmark/benchmark.h>

#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "bench/BenchSupport.h"
#include "Framework/Keys/AdKeys.h"
#include "Framework/Analytics/AdjustWrapper.h"
#include "Framework/Analytics/Analytics.h"
#include "Framework/Analytics/FirebaseWrapper.h"
#include "Sdk/Runtime/SdkRuntime.h"

namespace {

using Ostrel::HyperCasual::Analytics;
using Param = Analytics::Param;

class BenchKeys : public Ostrel::HyperCasual::AdKeys {
public:
    std::string AdjustAppToken() const override { return "benchtoken01"; }
    std::string AdjustGenericEventToken() const override { return "bench1"; }
};

// The events a level produces: the level end with three floats, and an error with a long text.
void RecordLevelEnd(Analytics& analytics, double time) {
    analytics.AddEvent(Analytics::EventType::LevelEnd,
                       {Param("level_time", time), Param("avg_frame_time", 0.0166), Param("total_play_time", 600.0)});
}

const std::string& LongMessage() {
    static const std::string message(150, 'x');
    return message;
}

void RecordError(Analytics& analytics) { analytics.AddErrorEvent(LongMessage()); }

// A data folder of its own, an SDK runtime and the attribution wrapper on an object.
class Setup {
public:
    Setup() {
        Engine::Log::SetMinimumConsoleLevel(Engine::LogType::Error);
        _adjust =
            _world.CreateObject("CpiKit")->AddComponent<Ostrel::HyperCasual::AdjustWrapper>(_runtime.Attribution());
        _adjust->ManualStart();
    }
    std::unique_ptr<Analytics> MakeAnalytics() const { return std::make_unique<Analytics>(*_adjust); }

    // Both back ends ready: the analytics SDK's dependency check has completed.
    std::unique_ptr<Analytics> MakeDeliveringAnalytics() {
        std::unique_ptr<Analytics> analytics = MakeAnalytics();
        analytics->SetFirebase(std::make_unique<Ostrel::HyperCasual::FirebaseWrapper>(false, _runtime));
        _runtime.Pump(10.0);
        return analytics;
    }

private:
    // First, so the SDKs and the world below go before it does.
    const BenchSupport::DataFolder _data{"brackwall-analytics-bench"};
    Ostrel::HyperCasual::AdKeys::Registration _keys{"BenchKeys", [] { return std::make_unique<BenchKeys>(); }};
    Sdk::Runtime _runtime;
    Engine::World _world;
    Ostrel::HyperCasual::AdjustWrapper* _adjust = nullptr;
};

// Queued events are let go in batches, outside the timing, so the queue stays small.
constexpr int Batch = 4096;

void BM_AnalyticsRecordQueued(benchmark::State& state) {
    Setup setup;
    std::unique_ptr<Analytics> analytics = setup.MakeAnalytics();
    const bool error = state.range(0) == 1;
    int recorded = 0;
    for (auto _ : state) {
        if (error) {
            RecordError(*analytics);
        } else {
            RecordLevelEnd(*analytics, recorded);
        }
        if (++recorded == Batch) {
            state.PauseTiming();
            analytics = setup.MakeAnalytics();
            recorded = 0;
            state.ResumeTiming();
        }
    }
    state.SetLabel(error ? "error event, 150-character text" : "level end, three floats");
}
BENCHMARK(BM_AnalyticsRecordQueued)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

void BM_AnalyticsRecordDelivered(benchmark::State& state) {
    Setup setup;
    std::unique_ptr<Analytics> analytics = setup.MakeDeliveringAnalytics();
    double time = 0.0;
    for (auto _ : state) RecordLevelEnd(*analytics, time += 1.0);
    benchmark::DoNotOptimize(analytics->QueuedEventCount());
}
BENCHMARK(BM_AnalyticsRecordDelivered)->Unit(benchmark::kMicrosecond);

}  // namespace
