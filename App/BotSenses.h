#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace Engine {
class World;
}

namespace Engine {
class Button;
}

namespace Game::Object {
class Enemy;
}

// What the bots read of the game, as a player reads the screen: whether it waits for a swipe,
// the enemies walking at the cannons, how far the cannons reach, and the buttons one could tap.
namespace App::BotSenses {

// The level's state machine waits for the next swipe.
bool GameWaitsForSwipe(const Engine::World& world);
// Calls `visit` for every enemy still walking at a cannon (active, not fallen, with a target),
// with its distance to that cannon.
void ForEachWalkingEnemy(const Engine::World& world,
                         const std::function<void(const Game::Object::Enemy& enemy, float distance)>& visit);

// How far the cannons' bullets fly, in metres.
float ShotRange(const Engine::World& world);
// The interactable buttons a player could tap: on an enabled canvas of the game's own order
// (below the framework's overlay), active, and inside the screen.
std::vector<Engine::Button*> TappableButtons(const Engine::World& world);
// The tappable button whose object has this name, or null.
Engine::Button* TappableButton(const Engine::World& world, std::string_view name);

}  // namespace App::BotSenses
