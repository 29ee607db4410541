#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "App/SwipeBot.h"
#include "Engine/Camera/VirtualCamera.h"
#include "Engine/Core/World.h"
#include "Engine/Scene/SceneManager.h"
#include "Game/Data/GameParameter.h"
#include "Game/Flow/GameScene.h"
#include "Game/Flow/GameTrace.h"
#include "tests/Support/SdkRecords.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;
// The first level and the start of the second: long enough for kills, a level end and a reload.
constexpr int Frames = 1500;

// One game world with the bot playing it and its trace written down, keeping its data in the
// folder given (the default one when none is).
struct PlayedWorld {
    explicit PlayedWorld(std::uint32_t seed, const std::filesystem::path& dataFolder = {}) : bot(seed) {
        if (!dataFolder.empty()) world.SetDataFolder(dataFolder);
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
    ASSERT_TRUE(Game::Data::GameParameter::Load(Engine::Assets()));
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
}

}  // namespace

namespace {

// Two runs side by side in one process, each on a data folder of its own: the progress, the
// settings, the SDKs' records and the cameras of one never reach the other.
TEST(TwoWorldsTest, TwoWorldsKeepTheirDataFoldersAndCamerasApart) {
    Testing::TempDataDirectory data;
    ASSERT_TRUE(Game::Data::GameParameter::Load(Engine::Assets()));
    const std::filesystem::path first = data.Path() / "first";
    const std::filesystem::path second = data.Path() / "second";
    {
        PlayedWorld a(3, first);
        PlayedWorld b(8, second);
        // The same scene switches the same views on in the same order, numbered by each world.
        const std::vector<Engine::VirtualCamera*> inA = Engine::VirtualCamera::SwitchedOn(a.world);
        const std::vector<Engine::VirtualCamera*> inB = Engine::VirtualCamera::SwitchedOn(b.world);
        ASSERT_FALSE(inA.empty());
        ASSERT_EQ(inA.size(), inB.size());
        for (std::size_t i = 0; i < inA.size(); ++i) {
            EXPECT_EQ(&inA[i]->GetWorld(), &a.world);
            EXPECT_EQ(&inB[i]->GetWorld(), &b.world);
            EXPECT_EQ(inA[i]->SwitchedOnOrder(), inB[i]->SwitchedOnOrder());
        }
        for (int i = 0; i < Frames; ++i) {
            a.Step();
            b.Step();
        }
    }
    for (const std::filesystem::path& folder : {first, second}) {
        SCOPED_TRACE(folder.string());
        EXPECT_TRUE(std::filesystem::exists(folder / "SaveData" / "UserData" / "user_data.txt"));
        EXPECT_TRUE(std::filesystem::exists(folder / "settings.sqlite"));
        EXPECT_EQ(Testing::RecordedCalls(folder, "analytics.jsonl", "CheckAndFixDependenciesAsync").size(), 1u)
            << "each world's SDKs write to their own folder";
    }
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "settings.sqlite")) << "nothing in the default folder";
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "sdk"));
}

}  // namespace
