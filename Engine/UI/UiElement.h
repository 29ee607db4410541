#pragma once

#include <string>

#include <glm/vec2.hpp>

namespace Engine {

class GameObject;
class World;

// A new interface element under `parent`: an object with a UIRect whose anchors, position from
// them and size are given in canvas units. Screens built in code start every part with it.
GameObject* CreateUiElement(World& world, std::string name, GameObject* parent, glm::vec2 anchorMin,
                            glm::vec2 anchorMax, glm::vec2 position = {}, glm::vec2 size = {});

}  // namespace Engine
