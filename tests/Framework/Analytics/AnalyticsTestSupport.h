#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Component.h"
#include "Engine/Core/World.h"
#include "Engine/Storage/FileIO.h"
#include "Engine/Storage/Json.h"
#include "Framework/Keys/AdKeys.h"
#include "Framework/Analytics/AdjustWrapper.h"
#include "Framework/Analytics/Analytics.h"
#include "Framework/System/SdkPump.h"
#include "Sdk/Core/CallRecord.h"
#include "Sdk/Runtime/SdkRuntime.h"
#include "tests/Support/TempDataDirectory.h"

namespace AnalyticsTesting {

// Event tokens whose last four characters differ, so masked records still tell them apart.
struct Tokens {
    static constexpr const char* App = "apptoken0001";
    static constexpr const char* Engagement = "aaeng1";
    static constexpr const char* Generic = "aagen1";
    static constexpr const char* LevelEnd = "aalve1";
    static constexpr const char* LevelLoop = "aaloo1";
    static constexpr const char* LevelStart = "aalvs1";
    static constexpr const char* SessionStart = "aases1";
};

class TestKeys : public Ostrel::HyperCasual::AdKeys {
public:
    std::string AdjustAppToken() const override { return Tokens::App; }
    std::string AdjustEngagementEventToken() const override { return Tokens::Engagement; }
    std::string AdjustGenericEventToken() const override { return Tokens::Generic; }
    std::string AdjustLevelEndEventToken() const override { return Tokens::LevelEnd; }
    std::string AdjustLevelLoopEventToken() const override { return Tokens::LevelLoop; }
    std::string AdjustLevelStartEventToken() const override { return Tokens::LevelStart; }
    std::string AdjustSessionStartEventToken() const override { return Tokens::SessionStart; }
};

// Runs a piece of work in every frame's update, as the system service steps the framework.
class FrameStep : public Engine::Component {
public:
    std::function<void()> onUpdate;

protected:
    void OnUpdate() override {
        if (onUpdate) onUpdate();
    }
};

// A world with the attribution wrapper on an object, the SDKs of a fresh runtime pumped once per
// frame as in the game, and, once made, an analytics layer stepped in every frame's update.
// Records go to a temporary data folder.
class FrameworkTest : public ::testing::Test {
protected:
    static constexpr float FrameTime = 1.0f / 60.0f;

    explicit FrameworkTest(const Sdk::SdkConfig& config = {}) : _runtime(config) {
        Engine::GameObject* object = _world.CreateObject("CpiKit");
        _adjust = object->AddComponent<Ostrel::HyperCasual::AdjustWrapper>(_runtime.Attribution());
        FrameStep* step = object->AddComponent<FrameStep>();
        _world.AddSystem(std::make_unique<Ostrel::HyperCasual::SdkPump>(_world, _runtime));
        step->onUpdate = [this] {
            if (_analytics) _analytics->ManualUpdate();
            if (_stepAdjust) _adjust->ManualUpdate();
        };
    }

    // Makes the analytics layer over the started attribution wrapper.
    Ostrel::HyperCasual::Analytics& StartAnalytics() {
        _adjust->ManualStart();
        _analytics = std::make_unique<Ostrel::HyperCasual::Analytics>(*_adjust);
        return *_analytics;
    }

    void RunFrames(int count) { _world.RunFrames(count, FrameTime); }
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds / FrameTime + 0.5f)); }

    // The calls one stand-in recorded, optionally only those of one name.
    std::vector<Engine::Json> Calls(std::string_view fileName, std::string_view call = {}) const {
        std::vector<Engine::Json> calls;
        const std::optional<std::string> text = Engine::ReadTextFile(_data.Path() / "sdk" / std::string(fileName));
        if (!text) return calls;
        std::size_t start = 0;
        while (start < text->size()) {
            std::size_t end = text->find('\n', start);
            if (end == std::string::npos) end = text->size();
            std::optional<Engine::Json> line = Engine::ParseJson(std::string_view(*text).substr(start, end - start));
            EXPECT_TRUE(line) << "not JSON: " << text->substr(start, end - start);
            if (line && (call.empty() || (*line)["call"] == call)) calls.push_back(std::move(*line));
            start = end + 1;
        }
        return calls;
    }
    std::vector<Engine::Json> AnalyticsCalls(std::string_view call = {}) const {
        return Calls("analytics.jsonl", call);
    }
    std::vector<Engine::Json> AttributionCalls(std::string_view call = {}) const {
        return Calls("attribution.jsonl", call);
    }

    // The generic attribution events' "event_name" parameters, in order.
    std::vector<std::string> GenericEventNames() const {
        std::vector<std::string> names;
        for (const Engine::Json& call : AttributionCalls("TrackEvent")) {
            if (call["token"] != Sdk::MaskIdentifier(Tokens::Generic)) continue;
            names.push_back(call["callbackParameters"].value("event_name", std::string("<none>")));
        }
        return names;
    }
    // The names of the events the analytics SDK logged, in order.
    std::vector<std::string> LoggedEventNames() const {
        std::vector<std::string> names;
        for (const Engine::Json& call : AnalyticsCalls("LogEvent")) names.push_back(call["name"]);
        return names;
    }

    Testing::TempDataDirectory _data;
    // Reset it to run without product keys.
    std::optional<Ostrel::HyperCasual::AdKeys::Registration> _keys{std::in_place, "TestKeys",
                                                                   [] { return std::make_unique<TestKeys>(); }};
    Sdk::Runtime _runtime;
    Engine::World _world;
    Ostrel::HyperCasual::AdjustWrapper* _adjust = nullptr;
    std::unique_ptr<Ostrel::HyperCasual::Analytics> _analytics;
    bool _stepAdjust = false;  // the frame step also drives the engagement event
};

}  // namespace AnalyticsTesting
