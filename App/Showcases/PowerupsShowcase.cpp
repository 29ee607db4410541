#include "App/Showcases/Showcase.h"
#include "App/Showcases/ShowcaseHost.h"

namespace App::Showcases {

// Placeholder until the showcase's scene is built.
void BuildPowerupsShowcase(Engine::World& world) { ShowcaseHost::Build(world, "Powerups", "Coming soon"); }

}  // namespace App::Showcases
