// Cost of the frame loop: objects that each carry a per-frame component and a routine that
// waits one frame at a time. Reported per object per frame.
#include <benchmark/benchmark.h>

#include "Engine/Core/World.h"
#include "Engine/Reactive/Subject.h"
#include "Engine/Time/Clock.h"

namespace {

class Spinner : public Engine::Component {
public:
    float angle = 0.0f;
    int ticks = 0;

protected:
    void OnStart() override { StartRoutine(CoTick()); }
    void OnUpdate() override { angle += 90.0f * GetWorld().GetClock().DeltaTime(); }

private:
    // Never finishes: each resumption adds one tick and suspends again at the co_await, without
    // which the loop would never hand control back to the frame.
    Engine::Routine CoTick() {
        while (true) {
            ++ticks;
            co_await Engine::NextFrame{};
        }
    }
};

void BM_FrameLoop(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    Engine::World world;
    for (int i = 0; i < objects; ++i) world.CreateObject("Spinner")->AddComponent<Spinner>();
    world.RunFrame(1.0f / 60.0f);  // past the start callbacks
    for (auto _ : state) world.RunFrame(1.0f / 60.0f);
    // Inverting the rate gives seconds per object per frame: 2,000 frames of 1,000 objects in 0.1
    // s is 20 million a second, so 50 ns each.
    state.counters["per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * objects,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_SubjectNotify(benchmark::State& state) {
    const int subscribers = static_cast<int>(state.range(0));
    Engine::Subject<int> subject;
    std::vector<Engine::Subscription> subscriptions;
    // Wider than int because the total grows with the square of the iterations: 1,000 subscribers
    // over 100,000 calls add up to about 5 x 10^12. The callbacks hold it by reference, so it must
    // outlive the notifications.
    long long sum = 0;
    for (int i = 0; i < subscribers; ++i) subscriptions.push_back(subject.Subscribe([&sum](int v) { sum += v; }));
    int value = 0;
    for (auto _ : state) subject.OnNext(++value);
    // Makes the total count as used, so the compiler cannot drop the additions.
    benchmark::DoNotOptimize(sum);
    state.counters["per_subscriber"] = benchmark::Counter(static_cast<double>(state.iterations()) * subscribers,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SubjectNotify)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
