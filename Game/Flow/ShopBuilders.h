#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "Game/Data/PlayerStatType.h"

namespace Engine {
class GameObject;
class Image;
class LayoutGroup;
class World;
struct Material;
}  // namespace Engine

namespace Game::UI {
class PowerUpButton;
}

// The shop's pieces: the stat cards the power-up buttons sit on, shared by the game's pre-game
// panel and the powerups showcase.
namespace Game::ShopBuilders {

inline constexpr glm::vec2 CardSize{470.0f, 450.0f};

// One stat's card: the whole card is the button. Icon and name at the top; below them either the
// upgrade group (current -> next value, and the price on a green pill) or the max group (the
// capped value and a gold "MAX" pill).
struct StatCard {
    UI::PowerUpButton* powerUp = nullptr;
    Engine::Image* pricePill = nullptr;
    Engine::GameObject* coin = nullptr;
    Engine::GameObject* arrow = nullptr;
};

// Objects are named after their stats ("PowerButton"), so a test or a bot can tell them apart.
const char* CardName(Util::PlayerStatType stat);
// The look of a card whose price is out of reach: grey and dimmed.
std::shared_ptr<const Engine::Material> GrayscaleMaterial();
// A horizontal row that centres its children and sizes its labels to their texts.
Engine::LayoutGroup* CentredRow(Engine::GameObject* object, float spacing);
StatCard BuildStatCard(Engine::World& world, Engine::GameObject* parent, Util::PlayerStatType stat, glm::vec2 position,
                       const std::shared_ptr<const Engine::Material>& grayscale);

}  // namespace Game::ShopBuilders
