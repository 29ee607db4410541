/*
 * Checks that two game worlds in one process do not influence each other. Each seed is first
 * played alone to record its trace, then both worlds are stepped in turn and each trace must equal
 * its solo one line for line. PlayedWorld ties a world to its bot and its trace, all driven by one
 * seed. Design data is loaded before the first world is built, and the saved data is deleted
 * between runs so that no run starts from the progress of the one before.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "App/SwipeBot.h"
#include "Engine/Core/World.h"
#include "Engine/Scene/SceneManager.h"
#include "Game/Data/GameParameter.h"
#include "Game/Flow/GameScene.h"
#include "Game/Flow/GameTrace.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;
// The first level and the start of the second: long enough for kills, a level end and a reload.
constexpr int Frames = 1500;

// One game world with the bot playing it and its trace written down.
struct PlayedWorld {
    // The trace is attached before the scene loads, so it can also record what happens during
    // loading. Its callback captures this, so a PlayedWorld must not be copied or moved.
    explicit PlayedWorld(std::uint32_t seed) : bot(seed) {
        world.SeedRandom(seed);
        trace = std::make_unique<Game::GameTrace>(world, [this](const std::string& line) { lines.push_back(line); });
        Game::GameScene::Register(world);
        Engine::SceneManager::Of(world).LoadScene(Game::GameScene::BuildIndex);
    }
    void Step() { bot.RunFrame(world, Frame); }

    Engine::World world;
    App::SwipeBot bot;
    std::vector<std::string> lines;
    std::unique_ptr<Game::GameTrace> trace;  // listens to the world: declared after it
};

std::vector<std::string> PlayAlone(std::uint32_t seed) {
    PlayedWorld played(seed);
    for (int i = 0; i < Frames; ++i) played.Step();
    return played.lines;
}

TEST(TwoWorldsTest, TwoGameWorldsSteppedInTurnEachPlayAsTheyDoAlone) {
    Testing::TempDataDirectory data;
    ASSERT_TRUE(Game::Data::GameParameter::Load());
    const std::vector<std::string> alone3 = PlayAlone(3);
    std::filesystem::remove_all(data.Path() / "SaveData");
    const std::vector<std::string> alone8 = PlayAlone(8);
    std::filesystem::remove_all(data.Path() / "SaveData");
    ASSERT_NE(alone3, alone8) << "the seeds must give different games for the test to mean anything";
    const auto ended = [](const std::vector<std::string>& lines) {
        int count = 0;
        for (const std::string& line : lines) count += line.find("\"level_complete\"") != std::string::npos ? 1 : 0;
        return count;
    };
    ASSERT_EQ(ended(alone3), 1) << "the run covers a level's end and the next level's start";

    PlayedWorld a(3);
    PlayedWorld b(8);
    for (int i = 0; i < Frames; ++i) {
        a.Step();
        b.Step();
    }
    EXPECT_EQ(a.lines, alone3);
    EXPECT_EQ(b.lines, alone8);
    Game::Data::GameParameter::Reset();
}

}  // namespace
