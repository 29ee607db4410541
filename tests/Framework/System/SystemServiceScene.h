#pragma once

// The framework's objects in a phone-shaped world fed by real SDL mouse events, over the world's
// own SDK stand-ins, with the system service started as the composition root starts it; and
// readers of what the stand-ins were asked to do.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/Storage/Json.h"
#include "Engine/Storage/SettingsStore.h"
#include "Framework/Keys/AdKeys.h"
#include "Framework/System/FrameworkObjects.h"
#include "Framework/System/SystemService.h"
#include "Sdk/Runtime/SdkRuntime.h"
#include "tests/Sdk/Review/ScreenPointer.h"
#include "tests/Support/SdkRecords.h"
#include "tests/Support/RunUntil.h"
#include "tests/Support/TempDataDirectory.h"

namespace SystemTests {

using Ostrel::HyperCasual::FrameworkObjects;
using Ostrel::HyperCasual::SystemService;

constexpr float Frame = UiTests::ScreenPointer::FrameTime;

// Ad keys of the forms a product ships, so that the ad SDK stand-in initialises and fills.
class TestKeys : public Ostrel::HyperCasual::AdKeys {
public:
    std::string MaxSdkKey() const override { return std::string(86, 'k'); }
    std::string MaxInterstitialAdUnitId() const override { return "0123456789abcdef"; }
    std::string MaxRewardedAdUnitId() const override { return "fedcba9876543210"; }
    std::string MaxBannerAdUnitId() const override { return "00112233445566ff"; }
};

class SystemServiceScene {
public:
    SystemServiceScene() = default;
    ~SystemServiceScene() { screen.reset(); }
    SystemServiceScene(const SystemServiceScene&) = delete;
    SystemServiceScene& operator=(const SystemServiceScene&) = delete;

    // A new scene: the world (its screen set up by `screenSetup`), the framework's objects and
    // their first frame. A second call is the next run's first scene, on the same saved data.
    void Build(const std::function<void(Engine::World&)>& screenSetup = {}) {
        screen.reset();
        screen = std::make_unique<UiTests::ScreenPointer>();
        if (screenSetup) screenSetup(World());
        auto sdks = std::make_unique<Sdk::Runtime>(sdkConfig);
        sdks->SetScriptedViewer(scriptedViewer);
        World().AddSystem(std::move(sdks));
        for (auto& [key, value] : _atNextBuild) World().Settings().SetString(key, std::move(value));
        _atNextBuild.clear();
        objects = FrameworkObjects::Build(World());
        screen->Frame();
    }
    // Builds the scene and starts the system service as the composition root does.
    void Start(const SystemService::AbTestEntries& entries = {}) {
        Build();
        Service().ManualStart(*objects.cpiTestKit, entries);
    }
    bool RunUntilStarted(float seconds = 10.0f) {
        return RunUntil([this] { return Service().Started(); }, seconds);
    }
    template <class Condition>
    bool RunUntil(Condition condition, float seconds) {
        const int frames = static_cast<int>(seconds / Frame);
        for (int i = 0; i < frames && !condition(); ++i) screen->Frame();
        return condition();
    }
    void RunFor(double seconds) { screen->RunFor(seconds); }

    Engine::World& World() { return screen->world; }
    SystemService& Service() { return *objects.systemService; }
    // The settings store of the world, once built.
    Engine::SettingsStore& Settings() { return World().Settings(); }
    // A setting the next Build's world finds in its store, as an earlier run left it.
    void StoreAtNextBuild(std::string key, std::string value) { _atNextBuild.emplace_back(std::move(key), std::move(value)); }

    // The calls an SDK stand-in recorded (its file under sdk/), all or those named `call`.
    std::vector<Engine::Json> Calls(std::string_view file, std::string_view call = {}) const {
        return Testing::RecordedCalls(data.Path(), file, call);
    }
    // The analytics events the SDK received, by name.
    std::vector<Engine::Json> Events(std::string_view name) const {
        std::vector<Engine::Json> found;
        for (Engine::Json& event : Calls("analytics.jsonl", "LogEvent")) {
            if (event["name"] == name) found.push_back(std::move(event));
        }
        return found;
    }
    // Runs until the analytics SDK has received `count` events of the name.
    bool RunUntilEvents(std::string_view name, std::size_t count, float seconds = 5.0f) {
        return RunUntil([&] { return Events(name).size() >= count; }, seconds);
    }

    Testing::TempDataDirectory data;
    // The SDK stand-ins of the worlds Build makes.
    Sdk::SdkConfig sdkConfig;
    bool scriptedViewer = false;
    std::unique_ptr<UiTests::ScreenPointer> screen;
    FrameworkObjects objects;

private:
    std::vector<std::pair<std::string, std::string>> _atNextBuild;
};

}  // namespace SystemTests
