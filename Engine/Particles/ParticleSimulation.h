#pragma once

#include "Engine/Core/WorldSystem.h"

namespace Engine {

class World;

// Whether anything draws the world's particles. Where nothing does (a headless run), a particle
// system keeps only what the course of its run depends on, how long each particle has left, and
// skips where the particles are and where they fly (and the random numbers for that): its run
// ends on the same frame and its object goes idle on the same frame as when drawn. Without this
// system a world counts as drawn.
class ParticleSimulation : public WorldSystem {
public:
    explicit ParticleSimulation(World& /*world*/) {}
    static ParticleSimulation& Of(World& world);

    // Set before play starts: particles emitted while undrawn have no place to be drawn at.
    void SetDrawn(bool drawn) { _drawn = drawn; }
    bool Drawn() const { return _drawn; }

    // Whether the world's particles are drawn: true unless the world was told otherwise.
    static bool IsDrawn(const World& world);

private:
    bool _drawn = true;
};

}  // namespace Engine
