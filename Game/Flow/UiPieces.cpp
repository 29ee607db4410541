/*
 * Small helpers that create or dress interface objects for the game's screens. Panel and AddLabel
 * add a graphic to an object that already exists, while Pinned creates the object.
 */
#include "Game/Flow/UiPieces.h"

#include <utility>

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRect.h"
#include "Framework/UI/UiBuild.h"

namespace Game::UiPieces {

Engine::Image* Panel(Engine::GameObject* object, const glm::vec4& color) {
    auto* image = object->AddComponent<Engine::Image>("panel");
    // Sliced drawing stretches the middle of the sprite and leaves its corners unstretched.
    image->SetType(Engine::Image::Type::Sliced);
    image->SetColor(color);
    return image;
}

Engine::GameObject* Pinned(Engine::World& world, const char* name, Engine::GameObject* parent, glm::vec2 anchor,
                           glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    // The one anchor serves as both anchor corners, so the element keeps the given size instead of
    // stretching with its parent.
    Engine::GameObject* object = Ostrel::HyperCasual::UiBuild::Element(world, name, parent, anchor, anchor, position, size);
    object->GetComponent<Engine::UIRect>()->SetPivot(pivot);
    return object;
}

Engine::Text* AddLabel(Engine::GameObject* object, std::string text, float fontSize, const glm::vec4& color,
                       Engine::Alignment alignment) {
    auto* label = object->AddComponent<Engine::Text>(std::move(text));
    label->SetFontSize(fontSize);
    label->SetAlignment(alignment);
    label->SetColor(color);
    return label;
}

}  // namespace Game::UiPieces
