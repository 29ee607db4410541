#pragma once

namespace Engine {
class Canvas;
class GameObject;
}  // namespace Engine

namespace Ostrel::HyperCasual {

class AdService;
class DebugMenuBase;
class FpsView;
class GdprDialog;
class NoConnectionWindow;

// What the framework may show on its overlay canvas; any of it may be absent.
struct OverlayContent {
    const AdService* adService = nullptr;  // its banner and emergency button
    const NoConnectionWindow* noConnectionWindow = nullptr;
    const GdprDialog* consentDialog = nullptr;  // shown for as long as it exists
    const DebugMenuBase* debugMenu = nullptr;
    const Engine::GameObject* levelButtonsRoot = nullptr;
    // The menu turns it on to be seen once the menu has closed.
    const FpsView* fpsView = nullptr;
};

// The overlay canvas costs nothing while nothing of the framework is on it: it is enabled exactly
// while some of its content is visible.
bool AnyOverlayVisible(const OverlayContent& content);
void EnableOverlayCanvasWhileVisible(Engine::Canvas* canvas, const OverlayContent& content);

}  // namespace Ostrel::HyperCasual
