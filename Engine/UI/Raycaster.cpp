/*
 * Ties a raycaster's registration with the world's event system to the time the component is
 * enabled.
 */
#include "Engine/UI/Raycaster.h"

#include "Engine/Core/World.h"
#include "Engine/UI/UiEventSystem.h"

namespace Engine {

void Raycaster::OnEnable() { UiEventSystem::Of(GetWorld()).Add(*this); }

void Raycaster::OnDisable() {
    // Looks the system up without creating it.
    if (UiEventSystem* events = GetWorld().FindSystem<UiEventSystem>()) events->Remove(*this);
}

}  // namespace Engine
