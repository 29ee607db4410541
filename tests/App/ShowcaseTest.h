#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include "App/Showcases/Showcase.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Storage/FileIO.h"
#include "Engine/Storage/Json.h"
#include "Engine/UI/UIRect.h"
#include "Game/Data/GameData.h"
#include "Game/Data/GameParameter.h"
#include "Game/Flow/GameScene.h"
#include "Sdk/Runtime/SdkConfig.h"
#include "Sdk/Runtime/SdkRuntime.h"
#include "tests/Support/RunUntil.h"
#include "tests/Support/TempDataDirectory.h"

namespace AppTesting {

// What a showcase test needs of the world and the SDKs beyond the defaults.
struct ShowcaseOptions {
    // The screen the test's touches are placed on, when it relies on one; else the default.
    std::optional<glm::ivec2> screen = std::nullopt;
    // Every ad format fills and a scripted viewer watches each ad to the end, so a test of the ads
    // neither waits on the stand-ins' random fills nor for a press that closes the ad.
    bool everyAdFills = false;
};

// One showcase scene in a headless world of its own, with the real framework, the shipped design
// data and the world's own SDKs, over a temporary data folder; frames are run by hand.
class ShowcaseTest : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60.0f;

    // Builds the showcase of that name as the current scene. Call it under ASSERT_NO_FATAL_FAILURE.
    void Open(std::string_view name, const ShowcaseOptions& options = {}) {
        ASSERT_TRUE(Game::Data::GameParameter::Load(Engine::Assets()));

        world = std::make_unique<Engine::World>();
        if (options.everyAdFills) {
            Sdk::SdkConfig config;
            for (Sdk::AdFormatConfig* format : {&config.ads.banner, &config.ads.interstitial, &config.ads.rewarded}) {
                format->fillRate = 1.0;
            }
            ASSERT_TRUE(Sdk::Runtime::Of(*world).Configure(config));
            Sdk::Runtime::Of(*world).SetScriptedViewer(true);
        }
        if (options.screen) world->GetScreen().SetSize(options.screen->x, options.screen->y);
        const App::Showcases::Showcase* showcase = App::Showcases::Find(name);
        ASSERT_NE(showcase, nullptr) << name;
        // The game's own scene index: a showcase that plays again reloads the scene the game would.
        Engine::SceneManager::Of(*world).Register(Game::GameScene::BuildIndex, "Showcase " + std::string(name),
                                                  showcase->build);
        ASSERT_TRUE(Engine::SceneManager::Of(*world).LoadScene(Game::GameScene::BuildIndex));
    }
    void TearDown() override {
        world.reset();
    }

    // A missing object fails the test (an exception, which the test framework reports) rather
    // than crashing the test program.
    Engine::GameObject& Object(std::string_view name) const {
        Engine::GameObject* object = world->FindObject(name);
        if (!object) throw std::runtime_error("the showcase has no " + std::string(name));
        return *object;
    }
    // A finger down and up on the middle of the object, a frame each, as a player taps.
    void Tap(std::string_view name, int finger = 1) {
        const glm::vec2 centre = Object(name).GetComponent<Engine::UIRect>()->ScreenRect().Center();
        world->Input().QueueTouch(finger, Engine::TouchPhase::Began, centre);
        world->RunFrames(1, Frame);
        world->Input().QueueTouch(finger, Engine::TouchPhase::Ended, centre);
        world->RunFrames(1, Frame);
    }
    // The player's progress as it stands in the file; none before the first save.
    std::optional<Engine::Json> SavedProgress() const {
        const std::optional<std::string> text = Engine::ReadTextFile(data.Path() / Game::Data::GameData::Path);
        return text ? Engine::ParseJson(*text) : std::nullopt;
    }
    // Runs frames until the condition holds, for at most `seconds` of frames; whether it came to hold.
    bool RunUntil(const std::function<bool()>& condition, float seconds) {
        return Testing::RunUntil(*world, condition, seconds, Frame);
    }

    Testing::TempDataDirectory data;
    std::unique_ptr<Engine::World> world;
};

}  // namespace AppTesting
