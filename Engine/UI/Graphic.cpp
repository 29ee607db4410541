/*
 * Keeps the world's pointer router watching this graphic while it is enabled and blocks the
 * pointer.
 */
#include "Engine/UI/Graphic.h"

#include "Engine/Core/World.h"
#include "Engine/UI/PointerRouter.h"

namespace Engine {

void Graphic::SetBlocksPointer(bool blocks) {
    _blocksPointer = blocks;
    // While inactive only the flag changes; OnEnable acts on it later.
    if (!IsActiveAndEnabled()) return;
    if (blocks) {
        UiPointerRouter::Of(GetWorld()).Watch(*this);
    } else if (UiPointerRouter* router = GetWorld().FindSystem<UiPointerRouter>()) {
        router->Unwatch(*this);
    }
}

void Graphic::OnEnable() {
    if (_blocksPointer) UiPointerRouter::Of(GetWorld()).Watch(*this);
}

void Graphic::OnDisable() {
    if (!_blocksPointer) return;
    // Found, not made: there is no point in creating a router just to leave it.
    if (UiPointerRouter* router = GetWorld().FindSystem<UiPointerRouter>()) router->Unwatch(*this);
}

}  // namespace Engine
