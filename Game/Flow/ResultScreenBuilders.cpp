#include "Game/Flow/ResultScreenBuilders.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRect.h"
#include "Framework/UI/UiBuild.h"
#include "Game/Flow/UiPieces.h"
#include "Game/UI/ResultUI.h"
#include "Game/UI/RewardDisplay.h"
#include "Game/UI/RewardFactory.h"

namespace Game::ResultScreenBuilders {

namespace {

namespace UiBuild = Ostrel::HyperCasual::UiBuild;
using Engine::GameObject;
using UiPieces::AddLabel;
using UiPieces::Panel;
using UiPieces::Pinned;

// The gauge, from the centre outward: a steady hand near the middle pays most. The needle swings
// to the edge of the outer zone, where the shown amount holds.
constexpr float GaugeSwing = 60.0f;
const std::vector<UI::GaugeValue> GaugeZones{{12.0f, 5}, {32.0f, 3}, {60.0f, 2}};
const std::array<glm::vec4, 3> ZoneColors{{
    {0.98f, 0.76f, 0.18f, 1.0f},  // x5, gold
    {0.36f, 0.78f, 0.42f, 1.0f},  // x3, green
    {0.32f, 0.58f, 0.95f, 1.0f},  // x2, blue
}};
constexpr glm::vec4 GaugeOutside{0.45f, 0.48f, 0.56f, 1.0f};
constexpr float RowFontSize = 34.0f;  // a benefit row's caption and numbers side by side in 520 units
constexpr float GaugeRadius = 250.0f;
constexpr float GaugeCentreY = 270.0f;  // from the bottom of the content area

constexpr glm::vec4 White{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 Gold{1.0f, 0.84f, 0.22f, 1.0f};
constexpr glm::vec4 SoftText{0.74f, 0.77f, 0.86f, 1.0f};
constexpr glm::vec4 Navy{0.11f, 0.13f, 0.20f, 1.0f};
constexpr glm::vec4 RowColor{0.19f, 0.22f, 0.31f, 1.0f};
constexpr glm::vec4 Pill{0.05f, 0.06f, 0.10f, 0.6f};
constexpr glm::vec4 AdColor{0.46f, 0.32f, 0.80f, 1.0f};

// A button that plays a rewarded ad: the video badge beside its caption.
Engine::Button* AdButton(Engine::World& world, const char* name, GameObject* parent, glm::vec2 anchor,
                         glm::vec2 position, Engine::Text** caption) {
    GameObject* object = Pinned(world, name, parent, anchor, {0.5f, 0.5f}, position, {460.0f, 130.0f});
    auto* image = object->AddComponent<Engine::Image>("button");
    image->SetType(Engine::Image::Type::Sliced);
    image->SetColor(AdColor);
    UiBuild::Element(world, "AdBadge", object, {0.0f, 0.5f}, {0.0f, 0.5f}, {86.0f, 4.0f}, {86.0f, 86.0f})
        ->AddComponent<Engine::Image>("icon_ad");
    *caption = AddLabel(UiBuild::Element(world, "Caption", object, {0.0f, 0.5f}, {1.0f, 0.5f}, {60.0f, 4.0f},
                                         {-130.0f, 100.0f}),
                        "", 58.0f, White);
    return object->AddComponent<Engine::Button>();
}

// A quiet way out: a caption that takes presses.
Engine::Button* NoThanks(Engine::World& world, const char* name, GameObject* parent, glm::vec2 anchor,
                         glm::vec2 position) {
    GameObject* object = Pinned(world, name, parent, anchor, {0.5f, 0.5f}, position, {340.0f, 80.0f});
    AddLabel(object, "No thanks", 42.0f, SoftText);
    return object->AddComponent<Engine::Button>();
}

// The money phase: what the level earned, large, in the middle.
void BuildMoneyPanel(Engine::World& world, GameObject* screen, UI::ResultUI& ui) {
    GameObject* root = Pinned(world, "GetMoney", screen, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 960.0f}, {860.0f, 300.0f});
    Panel(root, Pill);
    AddLabel(UiBuild::Element(world, "Caption", root, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -70.0f}, {800.0f, 70.0f}),
             "LEVEL CLEARED", 48.0f, SoftText);
    ui._getMoney = AddLabel(
        UiBuild::Element(world, "Amount", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -30.0f}, {820.0f, 150.0f}), "",
        112.0f, Gold);
    ui._getMoneyRoot = root->GetComponent<Engine::UIRect>();
}

// The milestone card: its picture on its coloured card, the fill rising over it from the bottom.
void BuildMilestoneCard(Engine::World& world, GameObject* screen, UI::ResultUI& ui) {
    const float size = ui._rewardMask2dSize;
    GameObject* card = Pinned(world, "MilestoneCard", screen, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 900.0f}, {size, size});
    ui._rewardRoot = card->GetComponent<Engine::UIRect>();
    AddLabel(UiBuild::Element(world, "Title", card, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 30.0f}, {420.0f, 50.0f}),
             "NEXT MILESTONE", 32.0f, White);
    ui._rewardBg = UiBuild::Cover(world, "Background", card)->AddComponent<Engine::Image>();
    ui._rewardBg->SetType(Engine::Image::Type::Sliced);
    GameObject* fill = Pinned(world, "Fill", card, {0.5f, 0.0f}, {0.5f, 0.0f}, {}, {size, 0.0f});
    Panel(fill, {1.0f, 1.0f, 1.0f, 0.32f});
    ui._rewardMask2d = fill->GetComponent<Engine::UIRect>();
    ui._reward = UiBuild::Element(world, "Picture", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 18.0f}, {150.0f, 150.0f})
                     ->AddComponent<Engine::Image>();
    GameObject* pill = UiBuild::Element(world, "ProgressPill", card, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 36.0f},
                                        {140.0f, 50.0f});
    Panel(pill, Pill);
    ui._rewardProgress = AddLabel(pill, "0%", 36.0f, White);
}

// The benefit dialog over a dimmed screen: the milestone's picture, a row per stat it raises
// (its name, the value now and after), the claim button and, a second later, the way out.
void BuildBenefitDialog(Engine::World& world, GameObject* screen, UI::ResultUI& ui) {
    GameObject* root = UiBuild::Cover(world, "MilestoneBenefits", screen);
    ui._upgradeRoot = root;
    // Over the title and the hint too, on any screen.
    GameObject* dim = UiBuild::Cover(world, "Dim", root);
    dim->GetComponent<Engine::UIRect>()->SetSizeDelta({2000.0f, 3000.0f});
    auto* dimImage = dim->AddComponent<Engine::Image>("dim");
    dimImage->SetColor({0.0f, 0.0f, 0.0f, 0.62f});
    dimImage->SetBlocksPointer(true);

    GameObject* dialog = UiBuild::Element(world, "Dialog", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 40.0f},
                                          {620.0f, 788.0f});
    Panel(dialog, Navy);
    ui._upgradeDialogRoot = dialog->GetComponent<Engine::UIRect>();
    AddLabel(UiBuild::Element(world, "Title", dialog, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -68.0f}, {580.0f, 80.0f}),
             "MILESTONE!", 60.0f, Gold);
    GameObject* picture =
        UiBuild::Element(world, "Picture", dialog, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -222.0f}, {190.0f, 190.0f});
    ui._upgradeMilestoneBenefitsBg = picture->AddComponent<Engine::Image>();
    ui._upgradeMilestoneBenefitsBg->SetType(Engine::Image::Type::Sliced);
    ui._upgradeMilestoneBenefits =
        UiBuild::Element(world, "Symbol", picture, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {130.0f, 130.0f})
            ->AddComponent<Engine::Image>();

    GameObject* rows = Pinned(world, "Values", dialog, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -340.0f}, {520.0f, 114.0f});
    ui._benefitsValuesRoot = rows->GetComponent<Engine::UIRect>();
    auto* layout = rows->AddComponent<Engine::LayoutGroup>(Engine::LayoutGroup::Direction::Vertical);
    layout->SetSpacing(7.0f);
    layout->SetPadding({0.0f, 0.0f, 7.0f, 7.0f});
    layout->SetChildAlignment(Engine::Alignment::UpperCenter);
    // As many rows as the widest milestone of the table needs; more stats are not shown.
    for (int i = 0; i < 4; ++i) {
        GameObject* row = UiBuild::Element(world, "Row", rows, {0.0f, 1.0f}, {0.0f, 1.0f}, {}, {520.0f, 100.0f});
        Panel(row, RowColor);
        UI::MilestoneBenefitsValue value;
        value.root = row;
        value.caption = AddLabel(Pinned(world, "Caption", row, {0.0f, 0.5f}, {0.0f, 0.5f}, {28.0f, 0.0f}, {230.0f, 70.0f}),
                                 "", RowFontSize, White, Engine::Alignment::MiddleLeft);
        value.caption->GetGameObject().GetComponent<Engine::UIRect>()->SetPivot({0.0f, 0.5f});
        value.before = AddLabel(Pinned(world, "Before", row, {1.0f, 0.5f}, {1.0f, 0.5f}, {-198.0f, 0.0f}, {110.0f, 70.0f}),
                                "", RowFontSize, SoftText, Engine::Alignment::MiddleRight);
        AddLabel(UiBuild::Element(world, "Arrow", row, {1.0f, 0.5f}, {1.0f, 0.5f}, {-172.0f, 0.0f}, {40.0f, 70.0f}),
                 ">", RowFontSize, SoftText);
        value.after = AddLabel(Pinned(world, "After", row, {1.0f, 0.5f}, {1.0f, 0.5f}, {-24.0f, 0.0f}, {110.0f, 70.0f}),
                               "", RowFontSize, White, Engine::Alignment::MiddleRight);
        ui._benefitsValues.push_back(value);
    }

    Engine::Text* claim = nullptr;
    ui._upgradeButton = AdButton(world, "Claim", dialog, {0.5f, 0.0f}, {0.0f, 178.0f}, &claim);
    claim->SetText("CLAIM");
    ui._upgradeNoThanksButton = NoThanks(world, "Decline", dialog, {0.5f, 0.0f}, {0.0f, 60.0f});
}

// A half-disc of the gauge in one colour, turned `degrees` about the gauge's centre.
void GaugeFan(Engine::World& world, GameObject* gauge, const glm::vec4& color, float degrees) {
    GameObject* fan = Pinned(world, "Fan", gauge, {0.5f, 0.0f}, {0.5f, 0.0f}, {}, {2.0f * GaugeRadius, GaugeRadius});
    fan->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
    fan->AddComponent<Engine::Image>("gauge")->SetColor(color);
}

// The multiplier gauge on its console: the zones drawn as coloured wedges with their
// multipliers, the needle, and below it the multiply button (which shows the amount) and the way
// out. Returns the gauge's centre, where the paid money flies from.
Engine::UIRect* BuildGauge(Engine::World& world, GameObject* screen, UI::ResultUI& ui) {
    GameObject* root = UiBuild::Cover(world, "Gauge", screen);
    ui._gaugeRoot = root;
    ui._gagueMin = -GaugeSwing;
    ui._gagueMax = GaugeSwing;
    ui._valueSet = GaugeZones;

    // The centre of the disc; its upper half is the gauge.
    GameObject* gauge = Pinned(world, "Dial", root, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, GaugeCentreY},
                               {2.0f * GaugeRadius, GaugeRadius});
    ui._gaugeImage = gauge->AddComponent<Engine::Image>("gauge");
    ui._gaugeImage->SetColor(GaugeOutside);
    // The zones as bands from the centre outward on each side: every band is a half-disc of its
    // colour turned to start at the band's inner edge, painted over the bands inside it, so each
    // keeps only what lies beyond its start. What they paint below the centre line the console
    // covers.
    for (std::size_t i = 0; i <= GaugeZones.size(); ++i) {
        const float start = i == 0 ? 0.0f : GaugeZones[i - 1].valueAbs;
        const glm::vec4& color = i < GaugeZones.size() ? ZoneColors[i] : GaugeOutside;
        for (float side : {-1.0f, 1.0f}) GaugeFan(world, gauge, color, side * (start + 90.0f));
    }
    for (std::size_t i = 0; i < GaugeZones.size(); ++i) {
        const float inner = i == 0 ? 0.0f : GaugeZones[i - 1].valueAbs;
        const float middle = glm::radians((inner + GaugeZones[i].valueAbs) * 0.5f);
        // The middle label sits lower, clear of its neighbours.
        const float radius = GaugeRadius * (i == 0 ? 0.6f : 0.8f);
        for (float side : {-1.0f, 1.0f}) {
            if (i == 0 && side > 0.0f) continue;  // the middle zone straddles the centre: one label
            const glm::vec2 at{side * radius * std::sin(middle), radius * std::cos(middle)};
            AddLabel(UiBuild::Element(world, "Zone", gauge, {0.5f, 0.0f}, {0.5f, 0.0f}, at, {90.0f, 56.0f}),
                     "x" + std::to_string(GaugeZones[i].valueMultiplier), 36.0f, Navy);
        }
    }

    GameObject* console = Pinned(world, "Console", root, {0.5f, 0.0f}, {0.5f, 1.0f}, {0.0f, GaugeCentreY + 6.0f},
                                 {2.0f * GaugeRadius + 120.0f, GaugeCentreY - 10.0f});
    Panel(console, Navy);
    // The needle turns about the round root near its bottom (16 of the sprite's 256 texels up).
    GameObject* needle = Pinned(world, "Needle", root, {0.5f, 0.0f}, {0.5f, 0.0625f}, {0.0f, GaugeCentreY},
                                {44.0f, GaugeRadius});
    needle->AddComponent<Engine::Image>("needle")->SetColor({0.95f, 0.30f, 0.26f, 1.0f});
    ui._gaugesCursor = &needle->GetTransform();
    UiBuild::Element(world, "Hub", root, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, GaugeCentreY}, {56.0f, 56.0f})
        ->AddComponent<Engine::Image>("coin")
        ->SetColor({0.85f, 0.87f, 0.92f, 1.0f});

    ui._getRewardMoneyButton = AdButton(world, "Multiply", console, {0.5f, 1.0f}, {0.0f, -96.0f}, &ui._getRewardMoney);
    ui._moneyNoThanksButton = NoThanks(world, "TakeMoney", console, {0.5f, 0.0f}, {0.0f, 52.0f});
    return gauge->GetComponent<Engine::UIRect>();
}

}  // namespace

ResultScreen BuildResultScreen(Engine::World& world, GameObject* parent) {
    GameObject* screen = UiBuild::Cover(world, "ResultScreen", parent);
    auto* ui = screen->AddComponent<UI::ResultUI>();
    // The card reads well from across the screen and, at rest (700 up), clears the gauge.
    ui->_rewardMask2dSize = 300.0f;
    BuildMoneyPanel(world, screen, *ui);
    BuildGauge(world, screen, *ui);
    BuildMilestoneCard(world, screen, *ui);
    Engine::UIRect* gaugeCentre = ui->_gaugeImage->GetGameObject().GetComponent<Engine::UIRect>();
    BuildBenefitDialog(world, screen, *ui);
    ui->_rewardRoot->GetGameObject().SetActive(false);
    ui->_upgradeRoot->SetActive(false);
    ui->_gaugeRoot->SetActive(false);
    ui->_getMoneyRoot->GetTransform().SetLocalScale(glm::vec3(0.0f));
    return {ui, gaugeCentre};
}

// The pool of pop-ups over everything else, and their template: a coin and "+money" on a pill.
UI::RewardFactory* BuildRewardPool(Engine::World& world, GameObject* canvas) {
    GameObject* layer = UiBuild::Cover(world, "RewardPopUps", canvas);
    auto* factory = layer->AddComponent<UI::RewardFactory>();
    factory->SetDefaultParent(&layer->GetTransform());

    GameObject* prefab = world.CreateTemplate("RewardPopUp");
    auto* rect = prefab->AddComponent<Engine::UIRect>();
    rect->SetSizeDelta({230.0f, 84.0f});
    Panel(prefab, Pill);
    UiBuild::Element(world, "Coin", prefab, {0.0f, 0.5f}, {0.0f, 0.5f}, {44.0f, 0.0f}, {56.0f, 56.0f})
        ->AddComponent<Engine::Image>("coin")
        ->SetColor(Gold);
    auto* display = prefab->AddComponent<UI::RewardDisplay>();
    display->_amountLabel = AddLabel(
        UiBuild::Element(world, "Amount", prefab, {0.0f, 0.0f}, {1.0f, 1.0f}, {36.0f, 0.0f}, {-80.0f, 0.0f}), "", 48.0f,
        Gold);
    factory->_prefab = display;
    return factory;
}

}  // namespace Game::ResultScreenBuilders
