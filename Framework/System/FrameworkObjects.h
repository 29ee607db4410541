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
// service and the ad service, the framework's overlay canvas (above the game's interface,
// below the ad SDK's own full-screen ads, enabled only while something on it is visible) with
// the ad service's emergency next button, the CPI test kit with its attribution wrapper, and the
// sound manager, which starts and steps itself and plays the clips of Assets/Sounds by name.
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
