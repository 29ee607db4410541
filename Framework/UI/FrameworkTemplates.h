#pragma once

namespace Engine {
class World;
}

namespace Ostrel::HyperCasual {

// Registers the templates of the framework's screens with the world's template library, under
// their paths: the consent dialog ("Ostrel/Prefabs/GdprDialog") and the no-connection window
// ("Ostrel/Prefabs/NoConnectionWindow"). Each is built on its first load.
void RegisterFrameworkTemplates(Engine::World& world);

}  // namespace Ostrel::HyperCasual
