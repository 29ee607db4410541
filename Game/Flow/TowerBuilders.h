#pragma once

#include "Game/UI/Gradient.h"

namespace Engine {
class GameObject;
class Transform;
class World;
}  // namespace Engine

namespace Game {
class EvaluationBar;
}

// The score tower's pieces, shared by the game's level flow and the evaluation showcase.
namespace Game::TowerBuilders {

// Cool at the bottom to warm at the top.
UI::Gradient TowerGradient();
// One bar: a slab on a pivot that the pop scales, with its value on its face.
EvaluationBar* MakeBarTemplate(Engine::World& world);
// The marker: two gold diamonds either side of the column pointing in at the bar it is level
// with. Nothing of it crosses in front of the bars, where its shadow would smudge their faces.
Engine::Transform* MakeMarker(Engine::World& world, Engine::GameObject* parent);

}  // namespace Game::TowerBuilders
