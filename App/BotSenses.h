#pragma once

#include <functional>

namespace Engine {
class World;
}

namespace Game::Object {
class Enemy;
}

// What the bots read of the game, as a player reads the screen: whether it waits for a swipe,
// and the enemies walking at the cannons.
namespace App::BotSenses {

// The level's state machine waits for the next swipe.
bool GameWaitsForSwipe(const Engine::World& world);
// Calls `visit` for every enemy still walking at a cannon (active, not fallen, with a target),
// with its distance to that cannon.
void ForEachWalkingEnemy(const Engine::World& world,
                         const std::function<void(const Game::Object::Enemy& enemy, float distance)>& visit);

}  // namespace App::BotSenses
