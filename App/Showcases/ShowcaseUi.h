#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "Engine/UI/Alignment.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

// The pieces the showcases' screens are drawn with, beside the framework's UiBuild.
namespace App::Showcases::ShowcaseUi {

// A rounded card of the colour over the object's rectangle, its corners kept round at any size.
Engine::Image* Panel(Engine::GameObject* object, const glm::vec4& color);
// A label over the object's rectangle.
Engine::Text* AddLabel(Engine::GameObject* object, std::string text, float fontSize, const glm::vec4& color,
                       Engine::Alignment alignment = Engine::Alignment::MiddleCenter);

}  // namespace App::Showcases::ShowcaseUi
