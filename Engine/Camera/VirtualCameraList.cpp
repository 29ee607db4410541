/*
 * Keeps non-owning pointers to the switched-on cameras, appended in order and erased by address.
 */
#include "Engine/Camera/VirtualCameraList.h"

#include <algorithm>

#include "Engine/Core/World.h"

namespace Engine {

VirtualCameraList& VirtualCameraList::Of(World& world) { return world.System<VirtualCameraList>(); }

std::uint64_t VirtualCameraList::Add(VirtualCamera& camera) {
    _cameras.push_back(&camera);
    // Removal leaves the count alone, so numbers don't repeat; the first is 1.
    return ++_switchOns;
}

void VirtualCameraList::Remove(const VirtualCamera& camera) { std::erase(_cameras, &camera); }

}  // namespace Engine
