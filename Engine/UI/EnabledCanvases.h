#pragma once

#include <vector>

#include "Engine/Core/WorldSystem.h"

namespace Engine {

class Canvas;
class World;

// The world's canvases that are active and enabled, kept by the canvases themselves as they are
// enabled and disabled, so that whoever looks for the interface on the screen (the pointer
// router) finds it without searching every object of the world.
class EnabledCanvases : public WorldSystem {
public:
    explicit EnabledCanvases(World& /*world*/) {}
    static EnabledCanvases& Of(World& world);

    void Add(Canvas& canvas) { _canvases.push_back(&canvas); }
    void Remove(const Canvas& canvas) { std::erase(_canvases, &canvas); }
    // In the order they were enabled.
    const std::vector<Canvas*>& All() const { return _canvases; }

private:
    std::vector<Canvas*> _canvases;
};

}  // namespace Engine
