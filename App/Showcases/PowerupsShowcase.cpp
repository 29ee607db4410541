// The "powerups" showcase: the four stat buttons of the shop in a 2 x 2 grid over the player's
// progress, a money counter, buttons that add money so buying can be tried, and a button that
// pays money for watching a rewarded ad.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "App/Showcases/Showcase.h"
#include "App/Showcases/ShowcaseHost.h"
#include "Engine/Camera/Material.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRect.h"
#include "Framework/UI/UiBuild.h"
#include "Game/Flow/UiPieces.h"
#include "Game/Data/GameData.h"
#include "Game/Data/GameModel.h"
#include "Game/Data/GameParameter.h"
#include "Game/Data/PlayerStatType.h"
#include "Game/Flow/GameManager.h"
#include "Game/Flow/ShopBuilders.h"
#include "Game/UI/AdRewardPowerUpButton.h"
#include "Game/UI/CurrencyCounter.h"
#include "Game/UI/PowerUpButton.h"

namespace App::Showcases {

namespace {

using Game::UiPieces::AddLabel;
using Game::UiPieces::Panel;

namespace UiBuild = Ostrel::HyperCasual::UiBuild;
using Game::Util::PlayerStatType;
using Game::ShopBuilders::CardSize;
using Game::ShopBuilders::CentredRow;
using Game::ShopBuilders::GrayscaleMaterial;
using Game::ShopBuilders::StatCard;

// What the ad button pays, and what the two money buttons add.
constexpr std::int32_t AdReward = 500;
constexpr std::array<std::int32_t, 2> MoneyGifts{100, 1000};

// The grid of cards, in canvas units from the content area's centre.
constexpr float CardColumnX = 250.0f;
constexpr std::array<float, 2> CardRowY{305.0f, -175.0f};

constexpr glm::vec4 White{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 Ink{0.16f, 0.18f, 0.26f, 1.0f};
constexpr glm::vec4 CoinGold{1.0f, 0.84f, 0.35f, 1.0f};
constexpr glm::vec4 MilestonePill{0.55f, 0.58f, 0.68f, 1.0f};
constexpr glm::vec4 CounterPill{0.08f, 0.10f, 0.16f, 0.75f};
constexpr glm::vec4 GiftColor{0.25f, 0.62f, 0.33f, 1.0f};
constexpr glm::vec4 AdColor{0.46f, 0.32f, 0.80f, 1.0f};

// Pays AdReward money for a rewarded ad watched to the end. Its caption says whether an ad is
// ready, and it is greyed while none is.
class WatchAdForMoneyButton : public Game::UI::AdRewardPowerUpButton {
public:
    Engine::Text* _caption = nullptr;
    std::vector<Engine::Graphic*> _displayGraphics;
    std::shared_ptr<const Engine::Material> _grayscaleMaterial;

    void Init() override {
        AdRewardPowerUpButton::Init();
        DisposeOnDestroy(IsRewardPlaying().Subscribe([this](bool) { Redraw(); }));
    }

protected:
    void OnRewardCompleted() override {
        if (Game::GameModel* target = model()) target->AddMoney(AdReward);
    }
    void OnRewardCancelled() override { Engine::Log::Message("The rewarded ad was not watched to the end: no money"); }
    void SetButton(bool isActive) override {
        AdRewardPowerUpButton::SetButton(isActive);
        _ready = isActive;
        Redraw();
    }

private:
    void Redraw() {
        const bool playing = IsRewardPlayingValue();
        if (_caption) {
            _caption->SetText(playing  ? std::string("AD PLAYING...")
                              : _ready ? fmt::format("WATCH AN AD: +${}", AdReward)
                                       : std::string("NO AD READY YET"));
        }
        for (Engine::Graphic* graphic : _displayGraphics) graphic->SetMaterial(_ready ? nullptr : _grayscaleMaterial);
    }

    bool _ready = false;
};

// Binds the scene's buttons once the game manager holds the player's progress: the manager
// loads it at its start, and this object, made after it, starts after it.
class PowerupsShowcaseScene : public Engine::Component {
public:
    Game::GameManager* _gameManager = nullptr;
    std::array<StatCard, 4> _cards{};
    Game::UI::CurrencyCounter* _moneyCounter = nullptr;
    std::array<Engine::Button*, 2> _giftButtons{};
    WatchAdForMoneyButton* _adButton = nullptr;

protected:
    void OnStart() override {
        Game::GameModel& model = _gameManager->Model();
        for (const StatCard& card : _cards) {
            card.powerUp->Init(&model);
            if (!model.GetPowerUpLevel(card.powerUp->playerStatType)) {
                ShowMilestoneStat(card, model);
            }
        }
        DisposeOnDestroy(model.Money().Subscribe([this](std::int64_t money) { _moneyCounter->SetDisplay(money); }));
        for (std::size_t i = 0; i < _giftButtons.size(); ++i) {
            const std::int32_t gift = MoneyGifts[i];
            DisposeOnDestroy(
                _giftButtons[i]->ClickStream().Subscribe([&model, gift](Engine::Unit) { model.AddMoney(gift); }));
        }
        _adButton->Init();
    }

private:
    // The model keeps no level for this stat and the shop cannot sell it: milestone rewards raise
    // it. The card says so, with the value the saved progress gives it now, and takes no presses.
    static void ShowMilestoneStat(const StatCard& card, const Game::GameModel& model) {
        Game::UI::PowerUpButton& powerUp = *card.powerUp;
        const Game::Data::BaseStat stat = model.Data().GetPlayerStat(powerUp.playerStatType);
        powerUp._currentLabel->SetText(fmt::format("{}%", stat.Value(model.Design())));
        powerUp._currentLabel->SetColor(Ink);
        powerUp._currentLabel->GetGameObject().GetComponent<Engine::UIRect>()->SetAnchoredPosition({0.0f, -46.0f});
        powerUp._nextLabel->GetGameObject().SetActive(false);
        card.arrow->SetActive(false);
        card.coin->SetActive(false);
        card.pricePill->SetColor(MilestonePill);
        card.pricePill->GetGameObject().GetComponent<Engine::UIRect>()->SetSizeDelta({380.0f, 92.0f});
        powerUp._priceLabel->SetText("UP AT MILESTONES");
        powerUp._priceLabel->SetFontSize(32.0f);
        powerUp._button->SetInteractable(false);
    }
};

}  // namespace

void BuildPowerupsShowcase(Engine::World& world) {
    ShowcaseHost host = ShowcaseHost::Build(world, "POWER-UPS", "Add money, then tap a card to buy a level");
    const std::shared_ptr<const Engine::Material> grayscale = GrayscaleMaterial();

    auto* scene = world.CreateObject("PowerupsShowcase")->AddComponent<PowerupsShowcaseScene>();
    scene->_gameManager = host.gameManager;

    // The money counter at the top.
    Engine::GameObject* counter = UiBuild::Element(world, "MoneyCounter", host.content, {0.5f, 1.0f}, {0.5f, 1.0f},
                                                   {0.0f, -70.0f}, {560.0f, 112.0f});
    Panel(counter, CounterPill);
    Engine::GameObject* counterRow = UiBuild::Cover(world, "Row", counter);
    auto* moneyCounter = counterRow->AddComponent<Game::UI::CurrencyCounter>();
    moneyCounter->_layoutTransform = CentredRow(counterRow, 30.0f);
    UiBuild::Element(world, "Coin", counterRow, {0.0f, 0.0f}, {0.0f, 0.0f}, {}, {76.0f, 76.0f})
        ->AddComponent<Engine::Image>("coin")
        ->SetColor(CoinGold);
    moneyCounter->_amountLabel = AddLabel(
        UiBuild::Element(world, "Amount", counterRow, {0.0f, 0.0f}, {0.0f, 0.0f}, {}, {200.0f, 80.0f}), "0", 60.0f,
        White);
    scene->_moneyCounter = moneyCounter;

    // The four stats, two by two.
    constexpr std::array<PlayerStatType, 4> Stats{PlayerStatType::FireRate, PlayerStatType::Range,
                                                  PlayerStatType::Power, PlayerStatType::Income};
    for (std::size_t i = 0; i < Stats.size(); ++i) {
        const glm::vec2 position{(i % 2 == 0 ? -1.0f : 1.0f) * CardColumnX, CardRowY[i / 2]};
        scene->_cards[i] = Game::ShopBuilders::BuildStatCard(world, host.content, Stats[i], position, grayscale);
    }

    // Money to spend, and money for an ad.
    for (std::size_t i = 0; i < MoneyGifts.size(); ++i) {
        scene->_giftButtons[i] = UiBuild::TextButton(world, i == 0 ? "Add100Button" : "Add1000Button", host.content,
                                                     fmt::format("+${}", MoneyGifts[i]), 56.0f,
                                                     {(i == 0 ? -1.0f : 1.0f) * CardColumnX, -505.0f},
                                                     {CardSize.x, 120.0f}, GiftColor);
    }
    Engine::GameObject* ad = UiBuild::Element(world, "AdButton", host.content, {0.5f, 0.5f}, {0.5f, 0.5f},
                                              {0.0f, -650.0f}, {CardSize.x * 2.0f + 30.0f, 120.0f});
    auto* adBackground = ad->AddComponent<Engine::Image>("button");
    adBackground->SetColor(AdColor);
    ad->AddComponent<Engine::Button>();
    auto* adBadge = UiBuild::Element(world, "Badge", ad, {0.5f, 0.5f}, {0.5f, 0.5f}, {-360.0f, 4.0f}, {84.0f, 84.0f})
                        ->AddComponent<Engine::Image>("icon_ad");
    Engine::Text* adCaption =
        AddLabel(UiBuild::Element(world, "Caption", ad, {0.5f, 0.5f}, {0.5f, 0.5f}, {40.0f, 4.0f}, {760.0f, 80.0f}), "",
                 50.0f, White);
    auto* adButton = ad->AddComponent<WatchAdForMoneyButton>();
    adButton->_caption = adCaption;
    adButton->_displayGraphics = {adBackground, adBadge, adCaption};
    adButton->_grayscaleMaterial = grayscale;
    scene->_adButton = adButton;
}

}  // namespace App::Showcases
