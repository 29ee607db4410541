#pragma once

#include "Engine/Reactive/Subscription.h"
#include "Game/Flow/GameStates.h"

namespace Game {

class Economy;

// The states of a level with the economy on, around the game's own.

// The pre-game panel: the shop over the player's money until the start button is pressed; then
// the stat levels go into play and the level starts.
class ShopGameState : public GameStateBase {
public:
    ShopGameState(GameManager& machine, Economy& economy) : GameStateBase(machine), _economy(economy) {}
    void OnEnterState() override;
    void OnExitState() override;

private:
    Economy& _economy;
    Engine::Subscription _startSubscription;
};

// The level's end: a cleared level moves the progress on, the tower and the result screen pay its
// money; a level without a star is failed and played again.
class LevelResultGameState : public GameStateBase {
public:
    LevelResultGameState(GameManager& machine, Economy& economy) : GameStateBase(machine), _economy(economy) {}
    void OnEnterState() override;

private:
    Economy& _economy;
};

}  // namespace Game
