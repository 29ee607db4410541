#pragma once

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace Ostrel::HyperCasual {

class DebugMenuBase;
class HiddenCommand;

// What the system service needs for the debug tools for the whole run, built once:
//   - the hidden command on the system object, with the product's pass code (DebugSettings);
//   - the debug menu's template (registered under DebugMenuBase::TemplatePath, kept by the world
//     across scene loads) for the service to clone under the framework's canvas;
//   - the FPS view's template, registered under FpsView::TemplatePath for the service to load.
// The system service takes them as its hiddenCommand and debugMenuPrefab. The level-move buttons
// belong to each level's canvas (LevelMoveButtons).
struct DebugObjects {
    HiddenCommand* hiddenCommand = nullptr;
    DebugMenuBase* debugMenuPrefab = nullptr;

    static DebugObjects Build(Engine::World& world, Engine::GameObject& systemObject);
};

}  // namespace Ostrel::HyperCasual
