#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "Engine/UI/Alignment.h"

namespace Engine {
class GameObject;
class Image;
class Text;
class World;
}  // namespace Engine

// Pieces the game's screens are drawn with, beside the framework's UiBuild.
namespace Game::UiPieces {

// A rounded card of the colour over the object's rectangle, its corners kept round at any size.
Engine::Image* Panel(Engine::GameObject* object, const glm::vec4& color);
// An element at `position` from the anchor point of its parent, turning and scaling about `pivot`.
Engine::GameObject* Pinned(Engine::World& world, const char* name, Engine::GameObject* parent, glm::vec2 anchor,
                           glm::vec2 pivot, glm::vec2 position, glm::vec2 size);
// A label over the object's rectangle.
Engine::Text* AddLabel(Engine::GameObject* object, std::string text, float fontSize, const glm::vec4& color,
                       Engine::Alignment alignment = Engine::Alignment::MiddleCenter);

}  // namespace Game::UiPieces
