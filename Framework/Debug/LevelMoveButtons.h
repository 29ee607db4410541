#pragma once

namespace Engine {
class Button;
class GameObject;
class World;
}  // namespace Engine

namespace Ostrel::HyperCasual {

// The level-move debug buttons: "< LEVEL" and "LEVEL >" in the sky, left and right of the
// middle, under one holder object that starts hidden. The system service binds their clicks to
// its OnPrevLevelButton and OnNextLevelButton callbacks and shows the holder when the debug menu
// turns the buttons on. A press on them is the button's, never a swipe.
struct LevelMoveButtons {
    Engine::GameObject* root = nullptr;
    Engine::Button* prevLevelButton = nullptr;
    Engine::Button* nextLevelButton = nullptr;

    // Built under the framework's overlay canvas (or an object under it).
    static LevelMoveButtons Build(Engine::World& world, Engine::GameObject& canvas);
};

}  // namespace Ostrel::HyperCasual
