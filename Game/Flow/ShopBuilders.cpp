/*
 * Builds one shop card as a small tree of UI objects under a given parent, then hands its parts to
 * a PowerUpButton added to the card itself. The tree holds two groups that take the same place
 * below the icon and name, one for a stat that can still be raised and one for a capped stat, and
 * only the first starts active. The parts are made before the component is wired, because it
 * receives plain pointers to them. The grey material comes in from the caller, so several cards
 * can share one.
 */
#include "Game/Flow/ShopBuilders.h"

#include <glm/vec4.hpp>

#include "Engine/Camera/Material.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/Text.h"
#include "Framework/UI/UiBuild.h"
#include "Game/Flow/UiPieces.h"
#include "Game/UI/PowerUpButton.h"

namespace Game::ShopBuilders {

namespace {

namespace UiBuild = Ostrel::HyperCasual::UiBuild;
using UiPieces::AddLabel;
using UiPieces::Panel;
using Util::PlayerStatType;

constexpr glm::vec4 White{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 Ink{0.16f, 0.18f, 0.26f, 1.0f};
constexpr glm::vec4 SoftInk{0.40f, 0.43f, 0.52f, 1.0f};
constexpr glm::vec4 NextInk{0.18f, 0.52f, 0.26f, 1.0f};
constexpr glm::vec4 CoinGold{1.0f, 0.84f, 0.35f, 1.0f};
constexpr glm::vec4 CardColor{0.97f, 0.97f, 1.0f, 1.0f};
constexpr glm::vec4 PricePill{0.22f, 0.56f, 0.30f, 1.0f};
constexpr glm::vec4 MaxPill{0.93f, 0.66f, 0.16f, 1.0f};

// The icons are painted light grey to take their stat's colour.
glm::vec4 IconTint(PlayerStatType stat) {
    // No default case, so a compiler that warns about unhandled enum values can point here when a
    // stat is added; until it has a case, such a stat gets plain white.
    switch (stat) {
        case PlayerStatType::FireRate: return {0.96f, 0.55f, 0.18f, 1.0f};
        case PlayerStatType::Range: return {0.22f, 0.55f, 0.92f, 1.0f};
        case PlayerStatType::Power: return {0.86f, 0.26f, 0.30f, 1.0f};
        case PlayerStatType::Income: return {0.95f, 0.74f, 0.16f, 1.0f};
    }
    return {1.0f, 1.0f, 1.0f, 1.0f};
}

}  // namespace

// Returns string literals, so the pointer stays valid for the whole run and must not be freed. A
// value without a case gets the generic name, which no longer tells cards apart.
const char* CardName(PlayerStatType stat) {
    switch (stat) {
        case PlayerStatType::FireRate: return "FireRateButton";
        case PlayerStatType::Range: return "RangeButton";
        case PlayerStatType::Power: return "PowerButton";
        case PlayerStatType::Income: return "IncomeButton";
    }
    return "PowerUpButton";
}

// Each call allocates a new material. To share one between cards, call this once and pass the same
// pointer to each BuildStatCard.
std::shared_ptr<const Engine::Material> GrayscaleMaterial() {
    auto material = std::make_shared<Engine::Material>();
    material->name = "UI/Grayscale";
    // Dimmed as well as grey, so an unaffordable card reads as out of reach at a glance.
    material->color = {0.78f, 0.78f, 0.78f, 1.0f};
    material->grayscale = true;
    return material;
}

Engine::LayoutGroup* CentredRow(Engine::GameObject* object, float spacing) {
    auto* row = object->AddComponent<Engine::LayoutGroup>(Engine::LayoutGroup::Direction::Horizontal);
    row->SetChildAlignment(Engine::Alignment::MiddleCenter);
    row->SetControlChildSize(true);
    row->SetSpacing(spacing);
    return row;
}

StatCard BuildStatCard(Engine::World& world, Engine::GameObject* parent, PlayerStatType stat, glm::vec2 position,
                       const std::shared_ptr<const Engine::Material>& grayscale) {
    // Both anchors sit at the parent's centre, so `where` is an offset from that centre and `size`
    // is absolute. On the 470 by 450 card the side edges are at x = -235 and 235, and positive y
    // is towards the top.
    const auto at = [&world](const char* name, Engine::GameObject* under, glm::vec2 where, glm::vec2 size) {
        return UiBuild::Element(world, name, under, {0.5f, 0.5f}, {0.5f, 0.5f}, where, size);
    };
    Engine::GameObject* card = at(CardName(stat), parent, position, CardSize);
    Engine::Image* background = Panel(card, CardColor);
    auto* button = card->AddComponent<Engine::Button>();

    auto* icon = at("Icon", card, {0.0f, 132.0f}, {140.0f, 140.0f})->AddComponent<Engine::Image>();
    icon->SetColor(IconTint(stat));
    // 470 - 40 gives a label 430 wide, which leaves 20 free on either side of the card.
    Engine::Text* name = AddLabel(at("Name", card, {0.0f, 30.0f}, {CardSize.x - 40.0f, 64.0f}), "", 50.0f, Ink);

    // The upgrade group: current > next, and the price on a green pill.
    Engine::GameObject* info = UiBuild::Cover(world, "PowerUpInfo", card);
    Engine::Text* current = AddLabel(at("Current", info, {-118.0f, -46.0f}, {190.0f, 64.0f}), "", 46.0f, SoftInk);
    Engine::Text* arrow = AddLabel(at("Arrow", info, {0.0f, -46.0f}, {40.0f, 64.0f}), ">", 46.0f, SoftInk);
    Engine::Text* next = AddLabel(at("Next", info, {118.0f, -46.0f}, {190.0f, 64.0f}), "", 46.0f, NextInk);
    Engine::GameObject* pill = at("PricePill", info, {0.0f, -140.0f}, {300.0f, 92.0f});
    Engine::Image* pillImage = Panel(pill, PricePill);
    Engine::GameObject* priceRow = UiBuild::Cover(world, "PriceRow", pill);
    Engine::LayoutGroup* priceLayout = CentredRow(priceRow, 20.0f);
    // Coin and price get no position of their own, since the row's layout group places them. The
    // coin is created first and so precedes the price among the row's children.
    Engine::GameObject* coinObject =
        UiBuild::Element(world, "Coin", priceRow, {0.0f, 0.0f}, {0.0f, 0.0f}, {}, {58.0f, 58.0f});
    auto* coin = coinObject->AddComponent<Engine::Image>("coin");
    coin->SetColor(CoinGold);
    Engine::Text* price = AddLabel(
        UiBuild::Element(world, "Price", priceRow, {0.0f, 0.0f}, {0.0f, 0.0f}, {}, {120.0f, 64.0f}), "", 46.0f, White);

    // The max group: the capped value and a gold "MAX" pill.
    Engine::GameObject* maxInfo = UiBuild::Cover(world, "MaxInfo", card);
    // The capped value and its pill reuse the heights of the upgrade group, -46 and -140, so the
    // card keeps its layout when one group replaces the other.
    Engine::Text* maxValue =
        AddLabel(at("MaxValue", maxInfo, {0.0f, -46.0f}, {CardSize.x - 40.0f, 64.0f}), "", 46.0f, SoftInk);
    Engine::GameObject* maxPill = at("MaxPill", maxInfo, {0.0f, -140.0f}, {300.0f, 92.0f});
    Panel(maxPill, MaxPill);
    AddLabel(UiBuild::Cover(world, "Label", maxPill), "MAX", 50.0f, White);
    // Both groups cover the same area, so with both active their labels and pills would overlap.
    maxInfo->SetActive(false);

    // The fields are filled in only after AddComponent returns, so nothing the component runs
    // while being added can rely on them.
    auto* powerUp = card->AddComponent<UI::PowerUpButton>();
    powerUp->playerStatType = stat;
    powerUp->_button = button;
    powerUp->_nameLabel = name;
    powerUp->_icon = icon;
    powerUp->_powerUpInfo = info;
    powerUp->_layoutTransform = priceLayout;
    powerUp->_currentLabel = current;
    powerUp->_nextLabel = next;
    powerUp->_priceLabel = price;
    powerUp->_maxInfo = maxInfo;
    powerUp->_maxLabel = maxValue;
    // Lists the card's own graphics and those of the upgrade group, but none from the max group. A
    // graphic added to either of the first two has to be added here too if it is to be treated
    // like the rest.
    powerUp->_displayGraphics = {background, icon, name, pillImage, coin, price, current, arrow, next};
    powerUp->_grayscaleMaterial = grayscale;
    // The values follow the field order of StatCard: powerUp, pricePill, coin, arrow. The arrow is
    // held here as a Text, so its object is returned instead.
    return {powerUp, pillImage, coinObject, &arrow->GetGameObject()};
}

}  // namespace Game::ShopBuilders
