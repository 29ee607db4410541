#pragma once

#include <cstdint>
#include <vector>

#include "Engine/Core/WorldSystem.h"

namespace Engine {

class VirtualCamera;
class World;

// The world's switched-on virtual cameras, in the order they were switched on, and the count of
// switch-ons that numbers them, so that the latest of equal priority wins (CameraBrain). A system
// of the world, so two worlds never see each other's cameras.
class VirtualCameraList : public WorldSystem {
public:
    explicit VirtualCameraList(World& /*world*/) {}
    static VirtualCameraList& Of(World& world);

    // Adds the camera; answers its switch-on number, higher than every earlier one.
    std::uint64_t Add(VirtualCamera& camera);
    void Remove(const VirtualCamera& camera);
    const std::vector<VirtualCamera*>& Cameras() const { return _cameras; }

private:
    std::vector<VirtualCamera*> _cameras;
    std::uint64_t _switchOns = 0;
};

}  // namespace Engine
