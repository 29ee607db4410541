#include "App/Showcases/Showcase.h"
#include "App/Showcases/ShowcaseHost.h"

namespace App::Showcases {

// Placeholder until the showcase's scene is built.
void BuildSettingsShowcase(Engine::World& world) { ShowcaseHost::Build(world, "Settings", "Coming soon"); }

}  // namespace App::Showcases
