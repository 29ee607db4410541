/*
 * Looks up the list of enabled canvases that belongs to a world.
 */
#include "Engine/UI/EnabledCanvases.h"

#include "Engine/Core/World.h"

namespace Engine {

EnabledCanvases& EnabledCanvases::Of(World& world) { return world.System<EnabledCanvases>(); }

}  // namespace Engine
