#include "Game/Flow/EconomyScene.h"

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "Engine/Camera/VirtualCamera.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRect.h"
#include "Framework/UI/UiBuild.h"
#include "Game/Data/GameParameter.h"
#include "Game/Flow/Economy.h"
#include "Game/Flow/ResultScreenBuilders.h"
#include "Game/Flow/ShopBuilders.h"
#include "Game/Flow/TowerBuilders.h"
#include "Game/Flow/UiPieces.h"
#include "Game/UI/AdUpgradeButton.h"
#include "Game/UI/CurrencyCounter.h"
#include "Game/UI/Evaluation.h"
#include "Game/UI/GameUI.h"
#include "Game/UI/ResultUI.h"
#include "Game/UI/RewardFactory.h"

namespace Game::EconomyScene {

namespace {

namespace UiBuild = Ostrel::HyperCasual::UiBuild;
using Engine::GameObject;
using Util::PlayerStatType;

// The shop on the 1080 x 1920 reference canvas, from its centre: the cards two by two under the
// HUD's top band, the ad button under them and PLAY above the banner ad's strip.
constexpr float CardColumnX = 250.0f;
constexpr std::array<float, 2> CardRowY{500.0f, 35.0f};
constexpr float AdButtonY = -280.0f;
constexpr float PlayButtonY = -470.0f;

// The HUD's band at the top of the canvas (the level label and the money counter), and the banner
// ad's strip at the bottom (150 of its units are at most 310 of ours).
constexpr float HudBand = 190.0f;
constexpr float BannerBand = 310.0f;

constexpr glm::vec4 White{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 AdColor{0.46f, 0.32f, 0.80f, 1.0f};
constexpr glm::vec4 PlayColor{0.18f, 0.68f, 0.98f, 1.0f};

// The tower: as many bars as the design data says, a metre apart, standing on a plinth.
constexpr float BarHeight = 1.0f;
// The column drops in from this high above its place, swaying as it settles.
constexpr float DropHeight = 8.0f;
// The goal view follows the marker from in front and a little above it, far enough back for the
// whole column.
constexpr glm::vec3 GoalFollowOffset{0.0f, 2.0f, -16.0f};

// An element over the canvas from `bottom` canvas units up to the HUD's top band.
GameObject* BelowHud(Engine::World& world, const char* name, GameObject* parent, float bottom) {
    GameObject* area = UiBuild::Cover(world, name, parent);
    auto* rect = area->GetComponent<Engine::UIRect>();
    rect->SetSizeDelta({0.0f, -(HudBand + bottom)});
    rect->SetAnchoredPosition({0.0f, (bottom - HudBand) * 0.5f});
    return area;
}

// The lanes dimmed below the HUD's band (the level and the money stay bright); it takes the
// touches nothing over it does.
GameObject* Dim(Engine::World& world, const char* name, GameObject* parent, float alpha) {
    GameObject* dim = BelowHud(world, name, parent, 0.0f);
    auto* image = dim->AddComponent<Engine::Image>("dim");
    image->SetColor({0.0f, 0.0f, 0.0f, alpha});
    image->SetBlocksPointer(true);
    return dim;
}

GameObject* BuildShop(Engine::World& world, GameObject* canvas, const SceneParts& parts, Economy& economy) {
    GameObject* shop = UiBuild::Cover(world, "Shop", canvas);
    // Dimmed, so the cards stand out from the lanes behind them.
    Dim(world, "Dim", shop, 0.45f);
    const std::shared_ptr<const Engine::Material> grayscale = ShopBuilders::GrayscaleMaterial();

    constexpr std::array<PlayerStatType, 4> Stats{PlayerStatType::FireRate, PlayerStatType::Range,
                                                  PlayerStatType::Power, PlayerStatType::Income};
    for (std::size_t i = 0; i < Stats.size(); ++i) {
        const glm::vec2 position{(i % 2 == 0 ? -1.0f : 1.0f) * CardColumnX, CardRowY[i / 2]};
        economy._statCards[i] = ShopBuilders::BuildStatCard(world, shop, Stats[i], position, grayscale);
    }

    GameObject* ad = UiBuild::Element(world, "AdUpgradeButton", shop, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, AdButtonY},
                                      {ShopBuilders::CardSize.x * 2.0f + 30.0f, 120.0f});
    auto* adBackground = ad->AddComponent<Engine::Image>("button");
    adBackground->SetColor(AdColor);
    ad->AddComponent<Engine::Button>();
    auto* adBadge = UiBuild::Element(world, "Badge", ad, {0.5f, 0.5f}, {0.5f, 0.5f}, {-370.0f, 4.0f}, {84.0f, 84.0f})
                        ->AddComponent<Engine::Image>("icon_ad");
    Engine::Text* adCaption = UiPieces::AddLabel(
        UiBuild::Element(world, "Caption", ad, {0.5f, 0.5f}, {0.5f, 0.5f}, {40.0f, 4.0f}, {780.0f, 80.0f}), "", 46.0f,
        White);
    auto* adButton = ad->AddComponent<UI::AdUpgradeButton>();
    adButton->_caption = adCaption;
    adButton->_displayGraphics = {adBackground, adBadge, adCaption};
    adButton->_grayscaleMaterial = grayscale;
    economy._adButton = adButton;

    // PLAY starts the level: the HUD's start button, on the shop.
    parts.hud->_startLevelButton =
        UiBuild::TextButton(world, "StartButton", shop, "PLAY", 80.0f, {0.0f, PlayButtonY}, {560.0f, 170.0f}, PlayColor);
    shop->SetActive(false);
    return shop;
}

void BuildTower(Engine::World& world, const SceneParts& parts, Economy& economy) {
    GameObject* tower = world.CreateObject("Tower");
    tower->GetTransform().SetLocalPosition({0.0f, 0.5f, TowerDistance});
    GameObject* base = world.CreateObject("Base", tower);
    auto* evaluation = tower->AddComponent<Evaluation>();
    evaluation->_baseTransform = &base->GetTransform();
    evaluation->_evaluationBarPrefab = TowerBuilders::MakeBarTemplate(world);
    evaluation->_gradient = TowerBuilders::TowerGradient();
    evaluation->_barHeight = BarHeight;
    evaluation->_indexTransform = TowerBuilders::MakeMarker(world, tower);
    const Data::EconomyData& design = Data::GameParameter::Of(world).Economy();
    evaluation->Init(design.towerIncrement, design.towerCount);
    base->GetTransform().SetLocalPosition({0.0f, DropHeight, 0.0f});
    tower->SetActive(false);
    economy._tower = tower;
    economy._evaluation = evaluation;
    if (parts.goalView) parts.goalView->SetFollowOffset(GoalFollowOffset);
}

}  // namespace

Economy* Build(Engine::World& world, const SceneParts& parts) {
    auto* economy = world.CreateObject("Economy")->AddComponent<Economy>();
    economy->_queue = parts.queue;
    economy->_leftCannon = parts.leftCannon;
    economy->_rightCannon = parts.rightCannon;
    economy->_bulletPrefab = parts.bulletPrefab;
    economy->_bulletItemPrefab = parts.bulletItemPrefab;
    economy->_camera = parts.camera;
    economy->_adHelper = parts.adHelper;
    BuildTower(world, parts, *economy);
    if (!parts.hud) return economy;

    GameObject* canvas = &parts.hud->GetGameObject();
    economy->_shopPanel = BuildShop(world, canvas, parts, *economy);
    // The lanes are dimmed behind the result screen while it plays; the money counter above takes
    // the pop-ups. The screen keeps clear of the banner ad's strip.
    GameObject* dim = Dim(world, "ResultDim", canvas, 0.6f);
    dim->SetActive(false);
    economy->_resultDim = dim;
    const ResultScreenBuilders::ResultScreen result =
        ResultScreenBuilders::BuildResultScreen(world, BelowHud(world, "ResultArea", canvas, BannerBand));
    // Hidden until its routine shows it.
    result.ui->GetGameObject().SetActive(false);
    economy->_resultUI = result.ui;
    economy->_rewardOrigin = result.gaugeCentre;
    economy->_rewardFactory = ResultScreenBuilders::BuildRewardPool(world, canvas);
    if (parts.hud->_moneyCounter) {
        if (Engine::Transform* coin = parts.hud->_moneyCounter->GetTransform().Find("Coin")) {
            economy->_moneyTarget = coin->Owner().GetComponent<Engine::UIRect>();
        }
    }
    return economy;
}

}  // namespace Game::EconomyScene
