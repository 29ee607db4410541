#include "Engine/UI/Button.h"

namespace Engine {

void Button::PointerDown(glm::vec2 screenPosition) {
    if (_interactable && IsActiveAndEnabled()) _pointerDown.OnNext(screenPosition);
}

void Button::Click() {
    if (_interactable && IsActiveAndEnabled()) _click.OnNext(Unit{});
}

}  // namespace Engine
