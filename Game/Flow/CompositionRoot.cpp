#include "Game/Flow/CompositionRoot.h"

#include "Engine/Log/Log.h"
#include "Game/Flow/ServiceLocator.h"

namespace Game {

using Util::Pattern::ServiceLocator;

void CompositionRoot::OnCreate() {
    if (!_fixedUpdateStream) {
        Engine::Log::Error("CompositionRoot: no physics-step stream is set; the event hub is not registered");
        return;
    }
    _eventStream = std::make_unique<GameEventStream>(*_fixedUpdateStream);
    ServiceLocator::Register<IGameEventStream>(_eventStream.get());
}

void CompositionRoot::OnDestroy() {
    // The registry must not hand out a hub that is about to be freed.
    ServiceLocator::Unregister<IGameEventStream>(_eventStream.get());
}

}  // namespace Game
