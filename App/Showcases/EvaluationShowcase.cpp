#include "App/Showcases/Showcase.h"
#include "App/Showcases/ShowcaseHost.h"

namespace App::Showcases {

// Placeholder until the showcase's scene is built.
void BuildEvaluationShowcase(Engine::World& world) { ShowcaseHost::Build(world, "Evaluation", "Coming soon"); }

}  // namespace App::Showcases
