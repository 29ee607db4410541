/*
 * Creates the object through the world, adds a UIRect to it and sets the anchors, position and
 * size before returning, so the caller receives an element whose layout is already in place.
 */
#include "Engine/UI/UiElement.h"

#include <utility>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/UI/UIRect.h"

namespace Engine {

GameObject* CreateUiElement(World& world, std::string name, GameObject* parent, glm::vec2 anchorMin,
                            glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size) {
    GameObject* element = world.CreateObject(std::move(name), parent);
    auto* rect = element->AddComponent<UIRect>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return element;
}

}  // namespace Engine
