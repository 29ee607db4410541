#pragma once

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Scene/SceneManager.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Storage/Assets.h"
#include "Engine/Storage/Json.h"
#include "Game/Combat/Cannon.h"
#include "Game/Conveyor/BulletSortableObject.h"
#include "Game/Conveyor/CannonSortableQueue.h"
#include "Game/Data/GameData.h"
#include "Game/Data/GameModel.h"
#include "Game/Data/GameParameter.h"
#include "Game/Flow/GameManager.h"
#include "Game/Flow/GameScene.h"
#include "Game/Flow/GameTrace.h"
#include "Game/Util/ServiceLocator.h"
#include "tests/Support/DataTestAssets.h"
#include "tests/Support/RunUntil.h"
#include "tests/Support/TempDataDirectory.h"
#include "tests/Support/SavedFiles.h"

namespace FlowTesting {

// One enemy of a test level.
struct Spawn {
    float interval = 1000.0f;  // far in the future unless a test wants it to come
    bool rightLane = false;
    std::int64_t health = 10;
};

// A complete parameter asset with the given levels and one enemy template, "Scout".
inline Engine::Json GameParameterJson(const std::vector<std::vector<Spawn>>& levels, float spawnDistance = 40.0f) {
    Engine::Json levelList = Engine::Json::array();
    for (const std::vector<Spawn>& level : levels) {
        Engine::Json enemies = Engine::Json::array();
        for (const Spawn& spawn : level) {
            enemies.push_back({{"prefab", "Scout"},
                               {"interval", spawn.interval},
                               {"baseHealth", spawn.health},
                               {"isRightLane", spawn.rightLane}});
        }
        levelList.push_back({{"spawnInterval", 1.0}, {"enemies", enemies}});
    }
    const auto growth = [] {
        return Engine::Json{{"baseValue", 100}, {"growthCoef", 110}, {"maxValue", 300},
                            {"baseCost", 10},   {"costIncrementPerLevel", 5}};
    };
    return Engine::Json{
        {"newGameData", {{"money", 0}, {"fireRateLevel", 0}, {"lengthLevel", 0}, {"powerLevel", 0}, {"incomeLevel", 0}}},
        {"templates",
         {{"enemies",
           {{{"name", "Scout"}, {"bodySize", {0.8, 1.2, 0.8}}, {"color", {0.4, 0.7, 0.4, 1}}, {"healthLabelOffset", 0.4}}}},
          {"bullet", {{"power", 10}, {"speed", 100}}}}},
        {"levels", levelList},
        {"enemySpawnDistance", spawnDistance},
        {"powerUpDisplayDatas", Engine::Json::array()},
        {"baseFireRateValues", growth()},
        {"basePowerValues", growth()},
        {"baseLengthValues", growth()},
        {"baseIncomeValues", growth()},
        {"milestoneBenefits", DataTesting::OneMilestone()},
    };
}

// The whole game scene in a world of its own, over a temporary data folder and a parameter
// asset of the test's choosing. Nothing is loaded until LoadGame; frames are run by hand.
class GameSceneTest : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60.0f;
    static constexpr int Finger = 7;
    static constexpr float TouchY = 600.0f;

    // Writes the asset (with the members of `more` added), optionally a saved progress, builds
    // the scene and runs its first frame (the one in which the level starts).
    void LoadGame(const std::vector<std::vector<Spawn>>& levels, int savedLevel = 0, float spawnDistance = 40.0f,
                  const Engine::Json& more = Engine::Json::object()) {
        Engine::Json asset = GameParameterJson(levels, spawnDistance);
        asset.update(more);
        _assets = std::make_unique<DataTesting::ScopedAssetFolder>(asset);
        _design = Game::Data::GameParameter::Load(_assets->Assets());
        ASSERT_TRUE(_design);
        if (savedLevel != 0) {
            Game::Data::GameData saved = _design->NewGameData();
            saved.level = savedLevel;
            ASSERT_TRUE(saved.Save(Testing::SavedFiles()));
        }
        _world = std::make_unique<Engine::World>();
        _world->SetAssetsFolder(_assets->Path());
        _design->CopyTo(*_world);
        _traceWriter = std::make_unique<Game::GameTrace>(*_world, [this](const std::string& line) { _trace.push_back(line); });
        Game::GameScene::Register(*_world, Game::GameScene::Framework::Included, _economy);
        ASSERT_TRUE(Engine::SceneManager::Of(*_world).LoadScene(Game::GameScene::BuildIndex));
        RunFrames(1);
    }

    Engine::World& World() { return Required(_world.get(), "the world (LoadGame failed?)"); }
    const Game::Data::GameParameter& Design() { return Game::Data::GameParameter::Of(World()); }
    void RunFrames(int count) { World().RunFrames(count, Frame); }
    double Now() { return World().GetClock().TimeSinceStart(); }
    // Runs frames until the condition holds, for at most `limit` simulated seconds.
    bool RunUntil(const std::function<bool()>& condition, float limit) {
        return Testing::RunUntil(World(), condition, limit, Frame);
    }

    // One touch event, processed in the next frame.
    void Touch(Engine::TouchPhase phase, float x) {
        World().Input().QueueTouch(Finger, phase, {x, TouchY});
        RunFrames(1);
    }
    // A whole swipe, one event a frame: down, a move to the end point, up.
    void Swipe(float fromX, float toX) {
        Touch(Engine::TouchPhase::Began, fromX);
        Touch(Engine::TouchPhase::Moved, toX);
        Touch(Engine::TouchPhase::Ended, toX);
    }

    // The scene's parts, as the current scene holds them. A missing one fails the test (an
    // exception, which the test framework reports) rather than crashing the test program.
    template <class T>
    static T& Required(T* part, const char* what) {
        if (!part) throw std::runtime_error(std::string("the scene has no ") + what);
        return *part;
    }
    Game::GameManager& Manager() {
        return Required(World().Services().Resolve<Game::GameManager>(), "game manager");
    }
    Game::Object::CannonSortableQueue& Queue() {
        return dynamic_cast<Game::Object::CannonSortableQueue&>(Manager().SortQueue());
    }
    Game::Object::BulletSortableObject& Front() { return *Queue().Objects().front(); }
    Game::Object::Cannon& Cannon(bool right) {
        Engine::GameObject& cannon = Required(World().FindObject(right ? "RightCannon" : "LeftCannon"), "cannon");
        return Required(cannon.GetComponent<Game::Object::Cannon>(), "cannon component");
    }
    template <class State>
    State* CurrentStateAs() {
        return dynamic_cast<State*>(Manager().CurrentState());
    }

    // How many trace lines of the event there are, optionally with a fragment in them too.
    int TraceCount(std::string_view event, std::string_view fragment = {}) const {
        const std::string tag = "\"event\":\"" + std::string(event) + "\"";
        int count = 0;
        for (const std::string& line : _trace) {
            if (line.find(tag) != std::string::npos && line.find(fragment) != std::string::npos) ++count;
        }
        return count;
    }
    int Shots(bool right) const { return TraceCount("shot", right ? "\"right\"" : "\"left\""); }

    // Set before LoadGame: levels with the upgrade economy.
    Game::GameScene::Economy _economy = Game::GameScene::Economy::Off;

    // Declared in this order so that the world goes first and the folders last.
    Testing::TempDataDirectory _data;
    std::unique_ptr<DataTesting::ScopedAssetFolder> _assets;
    std::unique_ptr<Game::Data::GameParameter> _design;
    std::vector<std::string> _trace;
    std::unique_ptr<Engine::World> _world;
    std::unique_ptr<Game::GameTrace> _traceWriter;  // listens to the world: goes first
};

}  // namespace FlowTesting
