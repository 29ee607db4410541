/*
 * Assembles a hidden object tree under the given canvas, a pressable image with a text child, and
 * hands back the part that takes presses. Nothing is wired to the press here.
 */
#include "Framework/Ads/EmergencyNextButton.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRect.h"

namespace Ostrel::HyperCasual {

Engine::Button* BuildEmergencyNextButton(Engine::World& world, Engine::GameObject& canvas) {
    // Canvas units on the 1080 x 1920 reference: a quarter of the way up, wide enough for a thumb.
    Engine::GameObject* button = world.CreateObject("EmergencyNextButton", &canvas);
    auto* rect = button->AddComponent<Engine::UIRect>();
    // Both anchors are the same point, so the size below is the button's full size, 512 by 160
    // units.
    rect->SetAnchors({0.5f, 0.25f}, {0.5f, 0.25f});
    rect->SetSizeDelta({512.0f, 160.0f});
    button->AddComponent<Engine::Image>("button")->SetColor({0.16f, 0.17f, 0.20f, 1.0f});
    auto* pressable = button->AddComponent<Engine::Button>();

    Engine::GameObject* label = world.CreateObject("Label", button);
    auto* labelRect = label->AddComponent<Engine::UIRect>();
    // Anchors at opposite corners with a zero size delta make the label fill the button.
    labelRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    labelRect->SetSizeDelta({0.0f, 0.0f});
    auto* text = label->AddComponent<Engine::Text>("NEXT");
    text->SetFontSize(72.0f);
    text->SetAlignment(Engine::Alignment::MiddleCenter);
    text->SetColor({1.0f, 1.0f, 1.0f, 1.0f});

    button->SetActive(false);
    return pressable;
}

}  // namespace Ostrel::HyperCasual
