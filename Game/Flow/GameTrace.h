#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Engine/Reactive/Subscription.h"

namespace Engine {
class World;
}

namespace Game {

class IGameEventStream;
struct EconomyFact;

// The game's event trace: one JSON object per line, stamped with the world's simulated time, for
// designers and tests (`--trace FILE`). It listens to the event hub of every game scene the
// world loads from now on; gameplay code knows nothing of it.
class GameTrace {
public:
    using Sink = std::function<void(const std::string& line)>;

    GameTrace(Engine::World& world, Sink sink);

private:
    void Listen(IGameEventStream& events);
    void WriteEconomy(const EconomyFact& fact);
    void Write(std::string_view event, std::string_view fields);

    Engine::World& _world;
    Sink _sink;
    Engine::Subscription _sceneLoaded;
    Engine::SubscriptionList _events;
};

}  // namespace Game
