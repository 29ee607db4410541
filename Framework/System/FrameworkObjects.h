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

// The framework as a scene finds it. What lives for the whole run is made by the first scene
// that asks and kept across scene loads: the system object with the system service, the ad
// service and the hidden debug command; the sound manager, which starts and steps itself and
// plays the clips of Assets/Sounds by name, with its clip cache; the CPI test kit with its
// attribution wrapper, from its template by the kit's launcher; the templates of the framework's
// screens (consent dialog, no-connection window, debug menu, frame-rate view); the world's SDK
// pump and the ad and review overlays. Each scene gets its own overlay canvas (above the game's
// interface, below the ad SDK's own full-screen ads, enabled only while something on it is
// visible) with the ad service's emergency next button and the level-move debug buttons, and
// hands them to the running services; the system service lets go of them when the scene goes.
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
