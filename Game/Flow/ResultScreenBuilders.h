#pragma once

namespace Engine {
class GameObject;
class UIRect;
class World;
}  // namespace Engine

namespace Game::UI {
class ResultUI;
class RewardFactory;
}  // namespace Game::UI

// The result screen's pieces, shared by the game's level flow and the result showcase.
namespace Game::ResultScreenBuilders {

struct ResultScreen {
    UI::ResultUI* ui = nullptr;
    Engine::UIRect* gaugeCentre = nullptr;  // where the paid money flies from
};

// The result screen over the whole of `parent`, its phases hidden until it plays: the money the
// level earned, large in the middle; the milestone card with its fill; the benefit dialog over a
// dimmed screen; the multiplier gauge on its console, with the multiply button (which shows the
// amount) and the way out.
ResultScreen BuildResultScreen(Engine::World& world, Engine::GameObject* parent);
// The pool of reward pop-ups over everything else of the canvas, and their template: a coin and
// "+money" on a pill.
UI::RewardFactory* BuildRewardPool(Engine::World& world, Engine::GameObject* canvas);

}  // namespace Game::ResultScreenBuilders
