#pragma once

namespace Engine {
class Canvas;
class World;
}  // namespace Engine

namespace Ostrel {
class SoundManager;
}  // namespace Ostrel

namespace Ostrel::HyperCasual {

class AdService;
class AdjustWrapper;
class CpiTestKit;
class SystemService;

// The framework's scene objects as one scene holds them: the system object with the system
// service, the ad service and the hidden debug command, the framework's overlay canvas (above
// the game's interface, below the ad SDK's own full-screen ads, enabled only while something on
// it is visible) with the ad service's emergency next button and the level-move debug buttons,
// the CPI test kit with its attribution wrapper, and the sound manager, which starts and steps
// itself and plays the clips of Assets/Sounds by name. The templates of the framework's screens
// (consent dialog, no-connection window, debug menu, frame-rate view) are registered with the
// world, and the system service's quality ladder gets all of the world's render presets.
// Built with the scene, so each level's scene starts them again; the SDKs behind them live for
// the whole process, and the world's SDK pump and ad overlay are made on first use.
struct FrameworkObjects {
    static constexpr int CanvasSortingOrder = 900;

    SystemService* systemService = nullptr;
    AdService* adService = nullptr;
    Engine::Canvas* canvas = nullptr;
    CpiTestKit* cpiTestKit = nullptr;
    AdjustWrapper* adjust = nullptr;
    Ostrel::SoundManager* soundManager = nullptr;

    static FrameworkObjects Build(Engine::World& world);
};

}  // namespace Ostrel::HyperCasual
