// The power-ups showcase as a player meets it, with the real framework, the shipped design data
// and touches through the interface's pointer input: money added by its button, a level bought
// on the Income card and saved together with the money it cost, and money paid for a watched ad.

#include <filesystem>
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
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRect.h"
#include "Game/Data/GameData.h"
#include "Game/Data/GameParameter.h"
#include "Game/UI/PowerUpButton.h"
#include "Sdk/Core/SdkConfig.h"
#include "Sdk/Core/SdkRuntime.h"
#include "tests/Support/RunUntil.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;
constexpr int Finger = 4;

class PowerupsShowcaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        Sdk::Runtime::ResetProcessForTests();
        Sdk::SdkConfig config;
        for (Sdk::AdFormatConfig* format : {&config.ads.banner, &config.ads.interstitial, &config.ads.rewarded}) {
            format->fillRate = 1.0;
        }
        ASSERT_TRUE(Sdk::Runtime::Process().Configure(config));
        Sdk::Runtime::Process().SetScriptedViewer(true);
        ASSERT_TRUE(Game::Data::GameParameter::Load());

        world = std::make_unique<Engine::World>();
        const App::Showcases::Showcase* showcase = App::Showcases::Find("powerups");
        ASSERT_NE(showcase, nullptr);
        Engine::SceneManager::Of(*world).Register(0, "Showcase powerups", showcase->build);
        ASSERT_TRUE(Engine::SceneManager::Of(*world).LoadScene(0));
        world->RunFrames(2, Frame);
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
    Engine::Button& ButtonOf(const char* name) { return *Object(name).GetComponent<Engine::Button>(); }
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

TEST_F(PowerupsShowcaseTest, MoneyFromItsButtonBuysAnIncomeLevelSavedWithTheMoneyItCost) {
    // A new player: no money, Income at level 0, whose upgrade costs 40 in the shipped table.
    Game::UI::PowerUpButton& income = *Object("IncomeButton").GetComponent<Game::UI::PowerUpButton>();
    const std::int32_t price = Game::Data::GameParameter::GetPowerUpData(Game::Util::PlayerStatType::Income)
                                   .GetCostForLevel(0);
    ASSERT_LT(price, 100);
    EXPECT_FALSE(ButtonOf("IncomeButton").Interactable()) << "nothing to pay with yet";

    Tap("Add100Button");
    std::optional<Engine::Json> saved = SavedProgress();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ((*saved)["money"], 100);
    EXPECT_EQ(Object("Amount").GetComponent<Engine::Text>()->GetText(), "100");
    EXPECT_TRUE(ButtonOf("IncomeButton").Interactable());

    Tap("IncomeButton");
    saved = SavedProgress();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ((*saved)["incomeLevel"], 1);
    EXPECT_EQ((*saved)["money"], 100 - price);
    EXPECT_EQ(Object("Amount").GetComponent<Engine::Text>()->GetText(), std::to_string(100 - price));
    EXPECT_EQ(income._currentLabel->GetText(), "110%");
    // No half-written file is left beside the progress.
    const std::filesystem::path saveFolder = (data.Path() / Game::Data::GameData::Path).parent_path();
    for (const auto& entry : std::filesystem::directory_iterator(saveFolder)) {
        EXPECT_EQ(entry.path().filename(), "user_data.txt");
    }

    // The cards of the stats the shop does not sell take no presses and change nothing.
    Tap("PowerButton");
    EXPECT_EQ(SavedProgress(), saved);
}

TEST_F(PowerupsShowcaseTest, AWatchedAdPaysItsMoney) {
    Engine::Button& ad = ButtonOf("AdButton");
    EXPECT_FALSE(ad.Interactable());
    ASSERT_TRUE(RunUntil([&] { return ad.Interactable(); }, 15.0f)) << "a rewarded ad gets ready";

    Tap("AdButton");
    ASSERT_TRUE(RunUntil(
        [&] {
            const std::optional<Engine::Json> saved = SavedProgress();
            return saved && (*saved)["money"] == 500;
        },
        30.0f))
        << "the scripted viewer watches the ad to the end";
    EXPECT_EQ(Object("Amount").GetComponent<Engine::Text>()->GetText(), "500");
}

}  // namespace
