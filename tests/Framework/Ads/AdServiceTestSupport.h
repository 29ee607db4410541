#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Storage/FileIO.h"
#include "Engine/Storage/Json.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Framework/Keys/AdKeys.h"
#include "Framework/Ads/AdService.h"
#include "Framework/Ads/EmergencyNextButton.h"
#include "Framework/Analytics/AdjustWrapper.h"
#include "Framework/Analytics/Analytics.h"
#include "Framework/Analytics/FirebaseWrapper.h"
#include "Framework/System/SdkPump.h"
#include "Sdk/Runtime/SdkRuntime.h"
#include "tests/Support/SdkRecords.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataDirectory.h"

namespace AdServiceTesting {

using Ostrel::HyperCasual::AdService;
using Ostrel::HyperCasual::Analytics;

// Identifiers whose last four characters differ, so the SDK's masked records tell them apart.
struct Ids {
    static constexpr const char* SdkKey =
        "test-sdk-key-0000000000000000000000000000000000000000000000000000000000000000000key0";
    static constexpr const char* Interstitial = "00000000000int01";
    static constexpr const char* Rewarded = "00000000000rew02";
    static constexpr const char* Banner = "00000000000ban03";
    static constexpr const char* AppToken = "apptoken0001";
};

class TestKeys : public Ostrel::HyperCasual::AdKeys {
public:
    std::string sdkKey = Ids::SdkKey;
    std::string MaxSdkKey() const override { return sdkKey; }
    std::string MaxInterstitialAdUnitId() const override { return Ids::Interstitial; }
    std::string MaxRewardedAdUnitId() const override { return Ids::Rewarded; }
    std::string MaxBannerAdUnitId() const override { return Ids::Banner; }
    std::string AdjustAppToken() const override { return Ids::AppToken; }
};

// Delays that are sums of binary fractions, so that frames of 1/8 s meet them exactly; every ad
// fills, a full-screen impression pays 0.01 and a banner one 0.002.
inline Sdk::SdkConfig TestConfig() {
    Sdk::SdkConfig config;
    config.ads.initializationDelay = 0.5;
    config.ads.displayDelay = 0.25;
    config.ads.hideDelay = 0.125;
    config.ads.revenueDelay = 0.25;
    config.ads.viewerCloseTime = 8.0;
    for (Sdk::AdFormatConfig* format : {&config.ads.banner, &config.ads.interstitial, &config.ads.rewarded}) {
        format->fillRate = 1.0;
        format->loadLatency = 1.0;
        format->revenueMin = format->revenueMax = 0.01;
    }
    config.ads.banner.revenueMin = config.ads.banner.revenueMax = 0.002;
    config.ads.interstitial.length = 5.0;
    config.ads.rewarded.length = 15.0;
    return config;
}

// The analytics back end, ready at once: what reaches it is what the ad service recorded.
class RecordingFirebase : public Ostrel::HyperCasual::IFirebaseWrapper {
public:
    explicit RecordingFirebase(std::vector<Analytics::Event>& sink) : _sink(sink) {}

    // Set by a test: every event of this name throws, as a failing back end would.
    std::string throwOn;

    bool Initializing() const override { return false; }
    bool Ready() const override { return true; }
    void SendEvent(const Analytics::Event& event) override {
        if (!throwOn.empty() && event.CustomName() == throwOn) {
            throw std::runtime_error("back end failed on " + throwOn);
        }
        _sink.push_back(event);
    }
    void SendUserProperty(const Analytics::UserProperty&) override {}

private:
    std::vector<Analytics::Event>& _sink;
};

// Steps the ad service once per frame, as the system service does.
class ManualUpdater : public Engine::Component {
public:
    AdService* service = nullptr;

protected:
    void OnUpdate() override { service->ManualUpdate(); }
};

// A world with the ad service on the framework's canvas (with its emergency button), the SDKs of
// a fresh runtime pumped once per frame, the attribution wrapper and an analytics layer whose
// events land in `events`. Frames are 1/8 s; records go to a temporary data folder.
class AdServiceTest : public ::testing::Test {
protected:
    static constexpr float FrameTime = 0.125f;
    static constexpr int CanvasSortingOrder = 900;

    AdServiceTest() : runtime(TestConfig()) {
        world.GetScreen().SetSize(540, 960);
        world.AddSystem(std::make_unique<Ostrel::HyperCasual::SdkPump>(world, runtime));

        Engine::GameObject* canvasObject = world.CreateObject("FrameworkCanvas");
        canvasObject->AddComponent<Engine::Canvas>()->SetSortingOrder(CanvasSortingOrder);

        Engine::GameObject* system = world.CreateObject("System");
        service = system->AddComponent<AdService>(runtime.Mediation());
        service->emergencyNextButton = Ostrel::HyperCasual::BuildEmergencyNextButton(world, *canvasObject);
        service->SetReachabilityQuery([this] { return online; });
        system->AddComponent<ManualUpdater>()->service = service;

        adjust = system->AddComponent<Ostrel::HyperCasual::AdjustWrapper>(runtime.Attribution());
        adjust->ManualStart();
        analytics = std::make_unique<Analytics>(*adjust);
        auto firebase = std::make_unique<RecordingFirebase>(events);
        this->firebase = firebase.get();
        analytics->SetFirebase(std::move(firebase));
    }

    // Changes the SDKs' behaviour from now on.
    void Configure(const std::function<void(Sdk::SdkConfig&)>& change) {
        Sdk::SdkConfig config = runtime.Config();
        change(config);
        ASSERT_TRUE(runtime.Configure(config));
    }

    void Start(std::unique_ptr<TestKeys> keys = std::make_unique<TestKeys>()) {
        startRoutine = service->StartRoutine(service->CoStart(nullptr, *analytics, std::move(keys)));
    }
    // Starts and runs until the start has ended.
    void StartAndWait() {
        Start();
        ASSERT_TRUE(RunUntil([&] { return service->Started(); }, 5.0)) << "the start never ended";
    }

    void Frame() { world.RunFrame(FrameTime); }
    void RunSeconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / FrameTime + 0.5); ++i) Frame();
    }
    // Frames until the condition holds, for at most `seconds`; whether it came to hold.
    bool RunUntil(const std::function<bool()>& condition, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / FrameTime + 0.5); ++i) {
            if (condition()) return true;
            Frame();
        }
        return condition();
    }
    double Now() const { return world.GetClock().UnscaledTimeSinceStart(); }

    Engine::RoutineHandle Show(Engine::Routine routine) { return service->StartRoutine(std::move(routine)); }

    // The calls of one name the ad SDK recorded (sdk/ads.jsonl), in order.
    std::vector<Engine::Json> AdCalls(std::string_view call) const { return Calls("ads.jsonl", call); }
    std::vector<Engine::Json> AttributionCalls(std::string_view call) const { return Calls("attribution.jsonl", call); }
    std::vector<Engine::Json> Calls(std::string_view file, std::string_view call) const {
        return Testing::RecordedCalls(data.Path(), file, call);
    }
    std::vector<double> CallTimes(std::string_view call) const {
        std::vector<double> times;
        for (const Engine::Json& line : AdCalls(call)) times.push_back(line["time"].get<double>());
        return times;
    }

    // The names of the custom events analytics delivered, in order.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const Analytics::Event& event : events) names.push_back(event.CustomName());
        return names;
    }
    // The delivered events of one name.
    std::vector<Analytics::Event> EventsNamed(std::string_view name) const {
        std::vector<Analytics::Event> found;
        for (const Analytics::Event& event : events) {
            if (event.CustomName() == name) found.push_back(event);
        }
        return found;
    }

    Testing::TempDataDirectory data;
    Testing::LogCapture log;
    Sdk::Runtime runtime;
    // The product's keys, for the attribution wrapper's start.
    Ostrel::HyperCasual::AdKeys::Registration keysRegistration{"TestKeys", [] { return std::make_unique<TestKeys>(); }};
    Engine::World world;
    AdService* service = nullptr;
    Ostrel::HyperCasual::AdjustWrapper* adjust = nullptr;
    std::vector<Analytics::Event> events;
    RecordingFirebase* firebase = nullptr;
    std::unique_ptr<Analytics> analytics;
    Engine::RoutineHandle startRoutine;
    bool online = true;
};

}  // namespace AdServiceTesting
