/*
 * Relays each step from the given stream into the hub's own fixed-update subject.
 */
#include "Game/Events/GameEventStream.h"

namespace Game {

GameEventStream::GameEventStream(Engine::Observable<float>& fixedUpdateStream) {
    _disposables.Add(fixedUpdateStream.Subscribe([this](float step) { _gameFixedUpdateSubject.OnNext(step); }));
}

}  // namespace Game
