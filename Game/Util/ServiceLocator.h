#pragma once

#include "Engine/Core/ServiceRegistry.h"

namespace Game::Util::Pattern {

// The game's registry of services is its world's (Engine::World::Services): keyed by the exact
// type a service is registered under, alive as long as the world, so it survives scene loads
// and each new scene registers its objects over the old entries.
using ServiceLocator = Engine::ServiceRegistry;

}  // namespace Game::Util::Pattern
