/*
 * Small helpers from which the framework's templates are put together: each creates a UI element
 * under a parent and adds the components it needs. Element is the base of the others, which fix
 * the anchors for the common cases of filling the parent or sitting at its centre.
 */
#include "Framework/UI/UiBuild.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRect.h"
#include "Engine/UI/UiElement.h"

namespace Ostrel::HyperCasual::UiBuild {

Engine::GameObject* Element(Engine::World& world, const char* name, Engine::GameObject* parent, glm::vec2 anchorMin,
                            glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size) {
    return Engine::CreateUiElement(world, name, parent, anchorMin, anchorMax, position, size);
}

Engine::GameObject* Cover(Engine::World& world, const char* name, Engine::GameObject* parent) {
    return Element(world, name, parent, {0.0f, 0.0f}, {1.0f, 1.0f});
}

// Position is an offset from the parent's centre with y pointing up, so a negative y places the
// text in the lower half.
Engine::Text* Label(Engine::World& world, const char* name, Engine::GameObject* parent, std::string text,
                    float fontSize, glm::vec2 position, glm::vec2 size, const glm::vec4& color) {
    Engine::GameObject* element = Element(world, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    auto* label = element->AddComponent<Engine::Text>(std::move(text));
    label->SetFontSize(fontSize);
    label->SetAlignment(Engine::Alignment::MiddleCenter);
    label->SetColor(color);
    return label;
}

// The colour tints the button's image, not its caption, which keeps the text component's default
// colour.
Engine::Button* TextButton(Engine::World& world, const char* name, Engine::GameObject* parent, std::string caption,
                           float fontSize, glm::vec2 position, glm::vec2 size, const glm::vec4& color) {
    Engine::GameObject* element = Element(world, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    element->AddComponent<Engine::Image>("button")->SetColor(color);
    // The caption sits on a child that fills the button, so centring it there centres it on the
    // whole button at any size.
    auto* label = Cover(world, "Label", element)->AddComponent<Engine::Text>(std::move(caption));
    label->SetFontSize(fontSize);
    label->SetAlignment(Engine::Alignment::MiddleCenter);
    return element->AddComponent<Engine::Button>();
}

}  // namespace Ostrel::HyperCasual::UiBuild
