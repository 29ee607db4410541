/*
 * Gives access to a world's master volume: Of makes the system when needed, while LevelOf only
 * looks it up.
 */
#include "Engine/Audio/MasterVolume.h"

#include "Engine/Core/World.h"

namespace Engine {

MasterVolume& MasterVolume::Of(World& world) { return world.System<MasterVolume>(); }

float MasterVolume::LevelOf(const World& world) {
    const MasterVolume* master = world.FindSystem<MasterVolume>();
    return master ? master->Level() : 1.0f;
}

}  // namespace Engine
