/*
 * Looks up a world's drawn flag through its simulation system, so that a world holding none is
 * treated as drawn.
 */
#include "Engine/Particles/ParticleSimulation.h"

#include "Engine/Core/World.h"

namespace Engine {

ParticleSimulation& ParticleSimulation::Of(World& world) { return world.System<ParticleSimulation>(); }

bool ParticleSimulation::IsDrawn(const World& world) {
    const ParticleSimulation* simulation = world.FindSystem<ParticleSimulation>();
    return !simulation || simulation->Drawn();
}

}  // namespace Engine
