/*
 * Builds small interface objects for the debug screens out of rectangles, images and texts. Fill
 * and Band only give an existing object its place in the parent; the Add functions create a new
 * object under the given parent and return the component a caller goes on to configure. AddLabel
 * places itself with Fill, while the objects made by AddButton and AddToggle get their place from
 * the caller.
 */
#include "Framework/Debug/DebugWidgets.h"

#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/UIRect.h"

namespace Ostrel::HyperCasual::DebugWidgets {

// With the anchors on the parent's corners the size delta is added to the parent's size, so each
// side gives up `inset`: the toggle's checkmark, inset 10 in a 64 unit box, comes out 44 by 44.
Engine::UIRect* Fill(Engine::GameObject& object, float inset) {
    auto* rect = object.AddComponent<Engine::UIRect>();
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({-2.0f * inset, -2.0f * inset});
    return rect;
}

// The pivot on the top edge makes `height` grow downwards: top 100 and height 80 cover 100 to 180
// units below the parent's top.
Engine::UIRect* Band(Engine::GameObject& object, float top, float height, float inset) {
    auto* rect = object.AddComponent<Engine::UIRect>();
    rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetAnchoredPosition({0.0f, -top});
    rect->SetSizeDelta({-2.0f * inset, height});
    return rect;
}

Engine::Text* AddLabel(Engine::World& world, Engine::GameObject& parent, std::string text, float fontSize,
                       Engine::Alignment alignment, const glm::vec4& color) {
    Engine::GameObject* label = world.CreateObject("Label", &parent);
    Fill(*label);
    auto* graphic = label->AddComponent<Engine::Text>(std::move(text));
    graphic->SetFontSize(fontSize);
    graphic->SetAlignment(alignment);
    graphic->SetColor(color);
    return graphic;
}

Engine::Button* AddButton(Engine::World& world, Engine::GameObject& parent, const std::string& name,
                          std::string label, float fontSize) {
    Engine::GameObject* button = world.CreateObject(name, &parent);
    button->AddComponent<Engine::Image>("button")->SetColor(ButtonColor);
    auto* pressable = button->AddComponent<Engine::Button>();
    AddLabel(world, *button, std::move(label), fontSize, Engine::Alignment::MiddleCenter);
    return pressable;
}

Engine::Toggle* AddToggle(Engine::World& world, Engine::GameObject& parent, const std::string& name,
                          std::string label) {
    // The whole row is the button, so a thumb anywhere on it flips the box.
    Engine::GameObject* row = world.CreateObject(name, &parent);
    row->AddComponent<Engine::Image>("button")->SetColor(ButtonColor);
    row->AddComponent<Engine::Button>();

    Engine::GameObject* box = world.CreateObject("Box", row);
    auto* boxRect = box->AddComponent<Engine::UIRect>();
    boxRect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    boxRect->SetPivot({0.0f, 0.5f});
    boxRect->SetAnchoredPosition({28.0f, 0.0f});
    boxRect->SetSizeDelta({64.0f, 64.0f});
    box->AddComponent<Engine::Image>()->SetColor({0.05f, 0.06f, 0.08f, 1.0f});

    Engine::GameObject* check = world.CreateObject("Checkmark", box);
    Fill(*check, 10.0f);
    check->AddComponent<Engine::Image>()->SetColor(CheckColor);

    Engine::GameObject* text = world.CreateObject("Text", row);
    auto* textRect = Fill(*text);
    // Clear of the box: from 120 units in to the row's right end, less a margin.
    textRect->SetAnchoredPosition({50.0f, 0.0f});
    // Taking 140 off the width pulls each end in by 70, and the shift of 50 turns that into 120 on
    // the left and 20 on the right; the box ends at 28 + 64 = 92.
    textRect->SetSizeDelta({-140.0f, 0.0f});
    auto* graphic = text->AddComponent<Engine::Text>(std::move(label));
    graphic->SetFontSize(44.0f);
    graphic->SetAlignment(Engine::Alignment::MiddleLeft);
    graphic->SetColor(LabelColor);

    auto* toggle = row->AddComponent<Engine::Toggle>();
    // The toggle gets its checkmark before its state, so it already has the mark when it is set to
    // off.
    toggle->checkmark = check;
    toggle->SetIsOnWithoutNotify(false);
    return toggle;
}

}  // namespace Ostrel::HyperCasual::DebugWidgets
