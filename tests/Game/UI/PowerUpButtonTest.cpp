// The shop button of a stat on a real world: its labels, its greyed look and its pressable state
// follow the model's level and money through real frames, a press buys a level, and broken
// tables or missing references give a sane display instead of nonsense.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Engine/Camera/Material.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Storage/FileIO.h"
#include "Engine/Storage/Json.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiElement.h"
#include "Game/Data/GameData.h"
#include "Game/Data/GameModel.h"
#include "Game/Data/GameParameter.h"
#include "Game/UI/PowerUpButton.h"
#include "tests/Support/DataTestAssets.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

using Game::Util::PlayerStatType;

constexpr float Frame = 1.0f / 60.0f;
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();

Engine::Json Growth(int base, int coef, int max, int cost, int increment) {
    return Engine::Json{{"baseValue", base}, {"growthCoef", coef}, {"maxValue", max},
                        {"baseCost", cost}, {"costIncrementPerLevel", increment}};
}

// The Income table the shop is tuned against: 100 % growing 10 % a level up to 300 %, from level
// 12 on; the upgrade from level L costs 50 + 25 L.
const Engine::Json TunedIncome = Growth(100, 110, 300, 50, 25);

// One stat's button as a shop screen builds it: the card is the button, the price sits in a row
// with its coin, and the card, its name and the price row turn grey when the price is out of reach.
class PowerUpButtonTest : public ::testing::Test {
protected:
    // The parameters with this Income table, and a player at the level with the money.
    void Load(const Engine::Json& incomeTable, std::int32_t level, std::int64_t money) {
        Engine::Json parameters = DataTesting::SmallGameParameter();
        parameters["baseIncomeValues"] = incomeTable;
        assets = std::make_unique<DataTesting::ScopedAssetFolder>(parameters);
        design = Game::Data::GameParameter::Load(assets->Assets());
    world.SetAssetsFolder(assets->Path());
        ASSERT_TRUE(design);
        Game::Data::GameData saved = design->NewGameData();
        saved.incomeLevel = level;
        saved.money = money;
        model = std::make_unique<Game::GameModel>(saved, *design);
    }

    Game::UI::PowerUpButton& Build(PlayerStatType stat) {
        world.BeginSceneBuild();
        Engine::GameObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        Engine::GameObject* card =
            Engine::CreateUiElement(world, "Card", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {480.0f, 420.0f});
        background = card->AddComponent<Engine::Image>("panel");
        button = card->AddComponent<Engine::Button>();
        const auto label = [&](const char* name, Engine::GameObject* parent, const char* sceneText) {
            return Engine::CreateUiElement(world, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200.0f, 60.0f})
                ->AddComponent<Engine::Text>(sceneText);
        };
        Engine::GameObject* info = Engine::CreateUiElement(world, "Info", card, {0.0f, 0.0f}, {1.0f, 0.5f});
        Engine::GameObject* priceRow = Engine::CreateUiElement(world, "PriceRow", info, {0.0f, 0.0f}, {1.0f, 0.5f});
        auto* coin = Engine::CreateUiElement(world, "Coin", priceRow, {0.0f, 0.0f}, {0.0f, 0.0f}, {}, {50.0f, 50.0f})
                         ->AddComponent<Engine::Image>("coin");
        Engine::GameObject* maxInfo = Engine::CreateUiElement(world, "MaxInfo", card, {0.0f, 0.0f}, {1.0f, 0.5f});

        powerUp = card->AddComponent<Game::UI::PowerUpButton>();
        powerUp->playerStatType = stat;
        powerUp->_button = button;
        powerUp->_nameLabel = label("Name", card, "name");
        powerUp->_icon = Engine::CreateUiElement(world, "Icon", card, {0.5f, 1.0f}, {0.5f, 1.0f}, {}, {120.0f, 120.0f})
                             ->AddComponent<Engine::Image>();
        powerUp->_powerUpInfo = info;
        powerUp->_currentLabel = label("Current", info, "scene current");
        powerUp->_nextLabel = label("Next", info, "scene next");
        powerUp->_priceLabel = label("Price", priceRow, "scene price");
        powerUp->_layoutTransform = priceRow->AddComponent<Engine::LayoutGroup>();
        powerUp->_maxInfo = maxInfo;
        powerUp->_maxLabel = label("Max", maxInfo, "scene max");
        powerUp->_displayGraphics = {background, powerUp->_nameLabel, coin};
        powerUp->_grayscaleMaterial = grayscale;
        world.EndSceneBuild();
        return *powerUp;
    }

    void Frames(int count) { world.RunFrames(count, Frame); }
    std::string Text(Engine::Text* label) const { return label->GetText(); }
    bool Greyed() const { return background->GetMaterial() == grayscale; }
    bool ProgressFileExists() const { return std::filesystem::exists(data.Path() / Game::Data::GameData::Path); }

    // Declared so that the world goes before the model it watches, and the folders last.
    Testing::TempDataDirectory data;
    std::unique_ptr<DataTesting::ScopedAssetFolder> assets;
    std::unique_ptr<Game::Data::GameParameter> design;
    std::unique_ptr<Game::GameModel> model;
    Engine::World world;
    std::shared_ptr<const Engine::Material> grayscale = std::make_shared<Engine::Material>(
        Engine::Material{"UI/Grayscale", {0.8f, 0.8f, 0.8f, 1.0f}, {}, {0.0f, 0.0f}, {1.0f, 1.0f}, true});
    Game::UI::PowerUpButton* powerUp = nullptr;
    Engine::Button* button = nullptr;
    Engine::Image* background = nullptr;
};

// What an Income button shows for a table, a level and an amount of money.
struct DisplayCase {
    const char* name;
    Engine::Json table;
    std::int32_t level;
    std::int64_t money;
    // Expected: the labels (the next value only while upgradable), which group shows, and the look.
    const char* current;
    const char* next;
    const char* price;
    const char* max;
    bool upgradable;
    bool interactable;
    bool greyed;
};

void PrintTo(const DisplayCase& c, std::ostream* out) { *out << c.name; }

class PowerUpButtonDisplayTest : public PowerUpButtonTest, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(PowerUpButtonDisplayTest, ShowsTheValuesThePriceAndWhetherItCanBeBought) {
    const DisplayCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Load(c.table, c.level, c.money));
    Game::UI::PowerUpButton& income = Build(PlayerStatType::Income);
    income.Init(model.get());
    Frames(1);

    EXPECT_EQ(Text(income._nameLabel), "Income");
    EXPECT_EQ(income._icon->SpriteName(), "icon_income");
    EXPECT_EQ(Text(income._currentLabel), c.current);
    EXPECT_EQ(Text(income._priceLabel), c.price);
    EXPECT_EQ(Text(income._maxLabel), c.max);
    if (c.upgradable) {
        EXPECT_EQ(Text(income._nextLabel), c.next);
    }
    EXPECT_EQ(income._powerUpInfo->ActiveSelf(), c.upgradable);
    EXPECT_EQ(income._maxInfo->ActiveSelf(), !c.upgradable);
    EXPECT_EQ(button->Interactable(), c.interactable);
    EXPECT_EQ(Greyed(), c.greyed);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, PowerUpButtonDisplayTest,
    ::testing::Values(
        DisplayCase{"OneShortOfThePrice", TunedIncome, 2, 99, "121%", "133%", "100", "121% (MAX)", true, false, true},
        DisplayCase{"ExactlyThePrice", TunedIncome, 2, 100, "121%", "133%", "100", "121% (MAX)", true, true, false},
        DisplayCase{"AtTheCapWithNoMoney", TunedIncome, 12, 0, "300%", "", "350", "300% (MAX)", false, false, false},
        DisplayCase{"AtTheCapWithAFortune", TunedIncome, 12, 1'000'000'000, "300%", "", "350", "300% (MAX)", false,
                    false, false},
        DisplayCase{"FarPastTheTable", TunedIncome, 1'000'000'000, 0, "300%", "", "2147483647", "300% (MAX)", false,
                    false, false},
        // A table that never caps: the price is held at the 32-bit limit instead of wrapping negative.
        DisplayCase{"PriceHeldAtTheLimit", Growth(100, 100, 300, 50, 25), 1'000'000'000, 3'000'000'000, "100%",
                    "100%", "2147483647", "100% (MAX)", true, true, false},
        DisplayCase{"PriceAtTheLimitOutOfReach", Growth(100, 100, 300, 50, 25), 1'000'000'000, 2'000'000'000, "100%",
                    "100%", "2147483647", "100% (MAX)", true, false, true},
        // The last level there is has no next one to show or sell.
        DisplayCase{"TheLastLevelThereIs", Growth(100, 100, 300, 0, 0), Int32Max, 5, "100%", "", "0", "100% (MAX)",
                    false, false, false},
        // A stat whose cap is 0 has nothing to grow into: the max display, not a 0 % -> 0 % upgrade.
        DisplayCase{"ACapOfZero", Growth(0, 110, 0, 50, 25), 3, 1000, "0%", "", "125", "0% (MAX)", false, false,
                    false}),
    [](const ::testing::TestParamInfo<DisplayCase>& info) { return std::string(info.param.name); });

TEST_F(PowerUpButtonTest, APressBuysALevelAndTheButtonRedrawsWithTheMoneyLeft) {
    ASSERT_NO_FATAL_FAILURE(Load(TunedIncome, 2, 100));
    Game::UI::PowerUpButton& income = Build(PlayerStatType::Income);
    income.Init(model.get());
    Frames(1);

    button->Click();
    Frames(1);

    EXPECT_EQ(model->IncomeLevelValue(), 3);
    EXPECT_EQ(model->MoneyValue(), 0);
    EXPECT_EQ(Text(income._currentLabel), "133%");
    EXPECT_EQ(Text(income._nextLabel), "146%");
    EXPECT_EQ(Text(income._priceLabel), "125");
    EXPECT_FALSE(button->Interactable());
    EXPECT_TRUE(Greyed());
    const std::optional<Engine::Json> saved =
        Engine::ParseJson(Engine::ReadTextFile(data.Path() / Game::Data::GameData::Path).value_or(""));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ((*saved)["incomeLevel"], 3);
    EXPECT_EQ((*saved)["money"], 0);

    // Money coming in makes the next level affordable at once.
    model->AddMoney(125);
    EXPECT_TRUE(button->Interactable());
    EXPECT_FALSE(Greyed());
}

TEST_F(PowerUpButtonTest, AStatTheModelDoesNotTrackShowsItsNameAndIconOnlyAndAPressChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(Load(TunedIncome, 2, 1000));
    Game::UI::PowerUpButton& power = Build(PlayerStatType::Power);
    power.Init(model.get());
    Frames(1);

    EXPECT_EQ(Text(power._nameLabel), "Power");
    EXPECT_EQ(power._icon->SpriteName(), "icon_power");
    EXPECT_EQ(Text(power._currentLabel), "scene current");
    EXPECT_EQ(Text(power._nextLabel), "scene next");
    EXPECT_EQ(Text(power._priceLabel), "scene price");
    EXPECT_EQ(Text(power._maxLabel), "scene max");

    const Game::Data::GameData before = model->Data();
    button->Click();
    Frames(1);
    EXPECT_EQ(model->Data(), before);
    EXPECT_EQ(model->MoneyValue(), 1000);
    EXPECT_FALSE(ProgressFileExists()) << "nothing was bought, so nothing was saved";
}

TEST_F(PowerUpButtonTest, AStatWithoutADisplayEntryShowsNoName) {
    Engine::Json parameters = DataTesting::SmallGameParameter();
    parameters["baseIncomeValues"] = TunedIncome;
    Engine::Json& entries = parameters["powerUpDisplayDatas"];
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [](const Engine::Json& entry) { return entry["type"] == "Power"; }),
                  entries.end());
    assets = std::make_unique<DataTesting::ScopedAssetFolder>(parameters);
    design = Game::Data::GameParameter::Load(assets->Assets());
    world.SetAssetsFolder(assets->Path());
    ASSERT_TRUE(design);
    model = std::make_unique<Game::GameModel>(design->NewGameData(), *design);
    Game::UI::PowerUpButton& power = Build(PlayerStatType::Power);
    power.Init(model.get());
    Frames(1);
    EXPECT_EQ(Text(power._nameLabel), "") << "neither the scene's text nor the stat's own name";
}

TEST_F(PowerUpButtonTest, MissingReferencesAreReportedOnceAndNeverCrash) {
    ASSERT_NO_FATAL_FAILURE(Load(TunedIncome, 2, 100));
    const Testing::LogCapture log;
    world.BeginSceneBuild();
    auto* bare = world.CreateObject("BareButton")->AddComponent<Game::UI::PowerUpButton>();
    bare->playerStatType = PlayerStatType::Income;
    world.EndSceneBuild();
    Frames(1);
    EXPECT_EQ(log.Count(Engine::LogType::Warning, {"BareButton", "no button"}), 1);

    bare->UpdateDisplay();
    bare->UpdateDisplay();
    bare->OnClick();
    EXPECT_EQ(log.Count(Engine::LogType::Warning, {"BareButton", "before Init"}), 1);
    bare->Init(nullptr);
    EXPECT_EQ(log.Count(Engine::LogType::Error, {"BareButton", "without a model"}), 1);

    // Bound, with nothing to draw into, it still follows the model and buys when pressed.
    bare->Init(model.get());
    bare->OnClick();
    Frames(1);
    EXPECT_EQ(model->IncomeLevelValue(), 3);
}

}  // namespace
