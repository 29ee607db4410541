#pragma once

#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/Reactive/Observable.h"
#include "Game/Flow/GameEventStream.h"

namespace Game {

// Fills the service registry with the scene's services when the scene is created, before any
// component of the scene reaches its start callback. The scene builder sets the references.
class CompositionRoot : public Engine::Component {
public:
    // Scene references.
    Engine::Observable<float>* _fixedUpdateStream = nullptr;  // the game manager's physics-step stream

    IGameEventStream* EventStream() const { return _eventStream.get(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::unique_ptr<GameEventStream> _eventStream;
};

}  // namespace Game
