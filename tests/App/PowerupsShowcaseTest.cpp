// The power-ups showcase as a player meets it, with the real framework, the shipped design data
// and touches through the interface's pointer input: money added by its button, a level bought
// on the Income card and saved together with the money it cost, and money paid for a watched ad.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Storage/Json.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Game/Data/GameData.h"
#include "Game/Data/GameParameter.h"
#include "Game/UI/PowerUpButton.h"
#include "tests/App/ShowcaseTest.h"

namespace {

constexpr int Finger = 4;

class PowerupsShowcaseTest : public AppTesting::ShowcaseTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Open("powerups", {.everyAdFills = true}));
        world->RunFrames(2, Frame);
    }

    Engine::Button& ButtonOf(const char* name) { return *Object(name).GetComponent<Engine::Button>(); }
};

TEST_F(PowerupsShowcaseTest, MoneyFromItsButtonBuysAnIncomeLevelSavedWithTheMoneyItCost) {
    // A new player: no money, Income at level 0, whose upgrade costs 40 in the shipped table.
    Game::UI::PowerUpButton& income = *Object("IncomeButton").GetComponent<Game::UI::PowerUpButton>();
    const std::int32_t price = Game::Data::GameParameter::Of(*world).GetPowerUpData(Game::Util::PlayerStatType::Income)
                                   .GetCostForLevel(0);
    ASSERT_LT(price, 100);
    EXPECT_FALSE(ButtonOf("IncomeButton").Interactable()) << "nothing to pay with yet";

    Tap("Add100Button", Finger);
    std::optional<Engine::Json> saved = SavedProgress();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ((*saved)["money"], 100);
    EXPECT_EQ(Object("Amount").GetComponent<Engine::Text>()->GetText(), "100");
    EXPECT_TRUE(ButtonOf("IncomeButton").Interactable());

    Tap("IncomeButton", Finger);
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
    Tap("PowerButton", Finger);
    EXPECT_EQ(SavedProgress(), saved);
}

TEST_F(PowerupsShowcaseTest, AWatchedAdPaysItsMoney) {
    Engine::Button& ad = ButtonOf("AdButton");
    EXPECT_FALSE(ad.Interactable());
    ASSERT_TRUE(RunUntil([&] { return ad.Interactable(); }, 15.0f)) << "a rewarded ad gets ready";

    Tap("AdButton", Finger);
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
