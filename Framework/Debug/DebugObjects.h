#pragma once

namespace Engine {
class Button;
class GameObject;
class World;
}  // namespace Engine

namespace Ostrel::HyperCasual {

class DebugMenuBase;
class HiddenCommand;

// What the system service needs for the debug tools, built for one scene:
//   - the hidden command on the system object, with the product's pass code (DebugSettings);
//   - the debug menu's template (registered under DebugMenuBase::TemplatePath, kept by the world
//     across scene loads) for the service to clone under the framework's canvas;
//   - the FPS view's template, registered under FpsView::TemplatePath for the service to load;
//   - the level-move buttons under the framework's canvas, hidden.
// The system service takes them as its hiddenCommand, debugMenuPrefab, levelButtonsRoot,
// prevLevelButton and nextLevelButton.
struct DebugObjects {
    HiddenCommand* hiddenCommand = nullptr;
    DebugMenuBase* debugMenuPrefab = nullptr;
    Engine::GameObject* levelButtonsRoot = nullptr;
    Engine::Button* prevLevelButton = nullptr;
    Engine::Button* nextLevelButton = nullptr;

    static DebugObjects Build(Engine::World& world, Engine::GameObject& systemObject, Engine::GameObject& canvas);
};

}  // namespace Ostrel::HyperCasual
