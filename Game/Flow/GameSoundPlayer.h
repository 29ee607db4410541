#pragma once

#include "Engine/Reactive/Subscription.h"

namespace Engine {
class Random;
}

namespace Game {

class IAudioManager;
class IGameEventStream;

// Plays the game's sounds for what happens in play: it listens to the scene's event hub, so no
// gameplay object knows the audio. The music starts with the level; shots get a touch of pitch
// variety from the effects generator, so that a fast series does not sound mechanical.
class GameSoundPlayer {
public:
    GameSoundPlayer(IGameEventStream& events, IAudioManager& audio, Engine::Random& effectsRandom);

private:
    Engine::SubscriptionList _subscriptions;
};

}  // namespace Game
