#include "Engine/UI/Graphic.h"

#include "Engine/Core/World.h"
#include "Engine/UI/PointerRouter.h"

namespace Engine {

void Graphic::SetBlocksPointer(bool blocks) {
    _blocksPointer = blocks;
    if (blocks && IsActiveAndEnabled()) UiPointerRouter::Of(GetWorld());
}

void Graphic::OnEnable() {
    // The router looks for blocking graphics when a touch begins; it only has to exist.
    if (_blocksPointer) UiPointerRouter::Of(GetWorld());
}

}  // namespace Engine
