// The result showcase played headless with the real framework and the shipped design data: the
// player takes the plain money, which flies to the counter, the progress file gets the money and
// the milestone step, and the screen plays again from the new progress.

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "App/Showcases/Showcase.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Storage/FileIO.h"
#include "Engine/Storage/Json.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRect.h"
#include "Game/Data/GameData.h"
#include "Game/Data/GameParameter.h"
#include "Sdk/Core/SdkConfig.h"
#include "Sdk/Core/SdkRuntime.h"
#include "tests/Support/RunUntil.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;
constexpr int Finger = 4;

class ResultShowcaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        Sdk::Runtime::ResetProcessForTests();
        ASSERT_TRUE(Sdk::Runtime::Process().Configure(Sdk::SdkConfig{}));
        ASSERT_TRUE(Game::Data::GameParameter::Load());
        world = std::make_unique<Engine::World>();
        const App::Showcases::Showcase* showcase = App::Showcases::Find("result");
        ASSERT_NE(showcase, nullptr);
        Engine::SceneManager::Of(*world).Register(0, "Showcase result", showcase->build);
        ASSERT_TRUE(Engine::SceneManager::Of(*world).LoadScene(0));
    }
    void TearDown() override {
        world.reset();  // the world uses the process's SDKs: it goes first
        Game::Data::GameParameter::Reset();
        Sdk::Runtime::ResetProcessForTests();
    }

    Engine::GameObject& Object(const char* name) {
        Engine::GameObject* object = world->FindObject(name);
        if (!object) throw std::runtime_error(std::string("the showcase has no ") + name);
        return *object;
    }
    bool Visible(const char* name) const { return world->FindObject(name) != nullptr; }
    const std::string& TextOf(const char* name) { return Object(name).GetComponent<Engine::Text>()->GetText(); }
    // A finger down and up on the middle of the object, a frame each, as a player taps.
    void Tap(const char* name) {
        const glm::vec2 centre = Object(name).GetComponent<Engine::UIRect>()->ScreenRect().Center();
        world->Input().QueueTouch(Finger, Engine::TouchPhase::Began, centre);
        world->RunFrames(1, Frame);
        world->Input().QueueTouch(Finger, Engine::TouchPhase::Ended, centre);
        world->RunFrames(1, Frame);
    }
    std::optional<Engine::Json> SavedProgress() const {
        const std::optional<std::string> text = Engine::ReadTextFile(data.Path() / Game::Data::GameData::Path);
        return text ? Engine::ParseJson(*text) : std::nullopt;
    }
    bool RunUntil(const std::function<bool()>& condition, float seconds) {
        return Testing::RunUntil(*world, condition, seconds, Frame);
    }

    Testing::TempDataDirectory data;
    std::unique_ptr<Engine::World> world;
};

TEST_F(ResultShowcaseTest, TakingTheMoneySavesItWithTheStepAndPlaysAgainFromTheNewProgress) {
    // A new player: no money, the first milestone (four steps) not begun.
    ASSERT_TRUE(RunUntil([&] { return Visible("TakeMoney"); }, 10.0f));
    EXPECT_EQ(TextOf("CounterAmount"), "0") << "the counter shows the player's money";
    EXPECT_EQ(TextOf("ProgressPill"), "25%") << "this level is the first step of four";
    Tap("TakeMoney");
    EXPECT_FALSE(Visible("ResultScreen")) << "the screen is done";

    const std::optional<Engine::Json> saved = SavedProgress();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ((*saved)["money"], 240);
    EXPECT_EQ((*saved)["milestoneStep"], 1);
    EXPECT_EQ((*saved)["milestoneIndex"], 0);

    // The money flies to the counter, which counts it as it lands; then the next level.
    ASSERT_TRUE(RunUntil([&] { return TextOf("CounterAmount") == "240"; }, 2.0f));
    ASSERT_TRUE(RunUntil([&] { return Engine::SceneManager::Of(*world).LoadCount() == 2; }, 5.0f));
    ASSERT_TRUE(RunUntil([&] { return Visible("TakeMoney"); }, 10.0f));
    EXPECT_EQ(TextOf("CounterAmount"), "240");
    EXPECT_EQ(TextOf("ProgressPill"), "50%");
}

}  // namespace
