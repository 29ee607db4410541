#pragma once

#include <string_view>

namespace Engine {
class GameObject;
class Transform;
class World;
}  // namespace Engine

namespace Ostrel::HyperCasual {

class DebugMenuBase;
class FpsView;
class IDebugHost;

// The framework's debug screens on its overlay canvas: the debug menu, cloned from its template
// on the first call and then shown and hidden, the frame-rate overlay, likewise, and the
// level-move buttons. The screens belong to the scene that holds the canvas.
class DebugHooks {
public:
    static constexpr std::string_view FpsViewTemplate = "Ostrel/Prefabs/FpsView";

    // Clones the menu from the template under the parent (the root when there is none) and
    // starts it on the host if it does not exist yet, then shows it.
    void ShowDebugMenu(Engine::World& world, const DebugMenuBase* menuTemplate, Engine::Transform* parent,
                       IDebugHost& host);
    // Hides the overlay, or shows it on the host, cloning it under the parent first.
    void SetEnableFpsView(Engine::World& world, bool enabled, Engine::Transform* parent, IDebugHost& host);
    static void SetEnableLevelMoveDebug(Engine::GameObject* levelButtonsRoot, bool enabled);

    DebugMenuBase* DebugMenu() const { return _debugMenu; }
    FpsView* GetFpsView() const { return _fpsView; }
    // The scene's screens are going with it.
    void Forget() {
        _debugMenu = nullptr;
        _fpsView = nullptr;
    }

private:
    DebugMenuBase* _debugMenu = nullptr;
    FpsView* _fpsView = nullptr;
};

}  // namespace Ostrel::HyperCasual
