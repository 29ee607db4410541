/*
 * Adds one styled UI component to an object the caller supplies and returns a plain pointer to it,
 * so the caller can adjust it further.
 */
#include "App/Showcases/ShowcaseUi.h"

#include <utility>

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

namespace App::Showcases::ShowcaseUi {

Engine::Image* Panel(Engine::GameObject* object, const glm::vec4& color) {
    auto* image = object->AddComponent<Engine::Image>("panel");
    image->SetType(Engine::Image::Type::Sliced);
    image->SetColor(color);
    return image;
}

Engine::Text* AddLabel(Engine::GameObject* object, std::string text, float fontSize, const glm::vec4& color,
                       Engine::Alignment alignment) {
    // `text` was taken by value, so it is moved on here, not copied again.
    auto* label = object->AddComponent<Engine::Text>(std::move(text));
    label->SetFontSize(fontSize);
    label->SetAlignment(alignment);
    label->SetColor(color);
    return label;
}

}  // namespace App::Showcases::ShowcaseUi
