// The ad service's per-frame step (ManualUpdate), one call per iteration, on frames of 1/60 s:
//   /0  in play: the interstitial loaded and the rewarded ad not asked for, the usual state;
//   /1  an interstitial load with the SDK that never ends, so the step also polls the SDK once
//       per check interval (every 60th call), the most the step does while nothing changes.
// The whole framework's step has a budget of 2 µs a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "bench/BenchSupport.h"
#include "Framework/Keys/AdKeys.h"
#include "Framework/Ads/AdService.h"
#include "Framework/Analytics/AdjustWrapper.h"
#include "Framework/Analytics/Analytics.h"
#include "Framework/System/SdkPump.h"
#include "Sdk/Runtime/SdkRuntime.h"

namespace {

using Ostrel::HyperCasual::AdService;

class BenchKeys : public Ostrel::HyperCasual::AdKeys {
public:
    std::string MaxSdkKey() const override {
        return "bench-sdk-key-0000000000000000000000000000000000000000000000000000000000000000001";
    }
    std::string MaxInterstitialAdUnitId() const override { return "00000000000int01"; }
    std::string MaxRewardedAdUnitId() const override { return "00000000000rew02"; }
    std::string MaxBannerAdUnitId() const override { return "00000000000ban03"; }
};

void BM_AdServiceManualUpdate(benchmark::State& state) {
    constexpr float FrameTime = 1.0f / 60.0f;
    const bool loading = state.range(0) == 1;
    Engine::Log::SetMinimumConsoleLevel(Engine::LogType::Error);
    const BenchSupport::DataFolder data("brackwall-ad-service-bench");
    {
        Sdk::SdkConfig config;
        config.ads.interstitial.fillRate = 1.0;
        if (loading) config.ads.interstitial.loadLatency = 3600.0;  // the longest the SDK takes
        Sdk::Runtime runtime(config);
        Engine::World world;
        world.AddSystem(std::make_unique<Ostrel::HyperCasual::SdkPump>(world, runtime));
        Engine::GameObject* system = world.CreateObject("System");
        auto* adjust = system->AddComponent<Ostrel::HyperCasual::AdjustWrapper>(runtime.Attribution());
        AdService* service = system->AddComponent<AdService>(runtime.Mediation());
        service->SetReachabilityQuery([] { return true; });
        Ostrel::HyperCasual::Analytics analytics(*adjust);
        service->StartRoutine(service->CoStart(nullptr, analytics, std::make_unique<BenchKeys>()));

        // Frames until the service is in the measured state, stepped as its owner steps it.
        for (int frame = 0; frame < 600 && !(loading ? service->Started() : service->InterstitialReady()); ++frame) {
            world.RunFrame(FrameTime);
            service->ManualUpdate();
        }
        world.RunFrame(FrameTime);
        service->ManualUpdate();
        if (!service->Started() || service->InterstitialReady() == loading) {
            state.SkipWithError("the ad service did not reach the measured state");
        } else {
            for (auto _ : state) service->ManualUpdate();
            state.SetLabel(loading ? "polling a load" : "in play");
        }
    }
}
BENCHMARK(BM_AdServiceManualUpdate)->Arg(0)->Arg(1);

}  // namespace
