#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
class World;
}  // namespace Engine

// Small builders for the framework's screens, which are made in code: every size and position is
// in canvas units of the 1080 x 1920 reference canvas.
namespace Ostrel::HyperCasual::UiBuild {

// An element under `parent` pinned to one anchor point (or stretched between two).
Engine::GameObject* Element(Engine::World& world, const char* name, Engine::GameObject* parent, glm::vec2 anchorMin,
                            glm::vec2 anchorMax, glm::vec2 position = {}, glm::vec2 size = {});
// An element over the whole of its parent.
Engine::GameObject* Cover(Engine::World& world, const char* name, Engine::GameObject* parent);
// A label centred at the position (from the parent's centre).
Engine::Text* Label(Engine::World& world, const char* name, Engine::GameObject* parent, std::string text,
                    float fontSize, glm::vec2 position, glm::vec2 size, const glm::vec4& color);
// A rounded button with a centred caption, at the position (from the parent's centre).
Engine::Button* TextButton(Engine::World& world, const char* name, Engine::GameObject* parent, std::string caption,
                           float fontSize, glm::vec2 position, glm::vec2 size, const glm::vec4& color);

}  // namespace Ostrel::HyperCasual::UiBuild
