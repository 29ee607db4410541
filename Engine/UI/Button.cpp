#include "Engine/UI/Button.h"

#include "Engine/Core/World.h"
#include "Engine/UI/PointerRouter.h"

namespace Engine {

void Button::OnEnable() { UiPointerRouter::Of(GetWorld()).Watch(*this); }

void Button::OnDisable() {
    // A pointer to a disabled or destroyed button must not stay with the router.
    if (UiPointerRouter* router = GetWorld().FindSystem<UiPointerRouter>()) router->Forget(*this);
}

void Button::PointerDown(glm::vec2 screenPosition) {
    if (_interactable && IsActiveAndEnabled()) _pointerDown.OnNext(screenPosition);
}

void Button::Click() {
    if (_interactable && IsActiveAndEnabled()) _click.OnNext(Unit{});
}

}  // namespace Engine
