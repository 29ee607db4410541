#pragma once

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Input/InputActionAsset.h"
#include "Engine/Platform/EventPump.h"
#include "Engine/Storage/FileIO.h"
#include "Engine/Storage/Json.h"
#include "Engine/UI/UIRect.h"
#include "tests/Support/InputTestSupport.h"
#include "tests/Support/SdlEvents.h"

namespace UiTests {

// A phone-shaped world (540 x 960) fed, as the window feeds the game, by real SDL mouse events
// through the engine's event pump with the mouse playing a touch. The game's touch action is
// enabled and logged, so a test can tell what reached the game. `afterUpdate` runs in each frame
// after the world's update, with the unscaled time (the SDKs' main-thread turn, say).
class ScreenPointer {
public:
    static constexpr int Width = 540;
    static constexpr int Height = 960;
    static constexpr float FrameTime = 1.0f / 60.0f;

    ScreenPointer()
        : pump([] { return Engine::ScreenGeometry{{Width, Height}, {Width, Height}}; }),
          asset(Engine::InputActionAsset::FromJson(InputTests::PlayerInputActionJson)) {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        world.GetScreen().SetSize(Width, Height);
        world.Input().SetTouchSimulation(true);
        Engine::InputAction* touch = asset->FindAction("Player/Touch");
        touch->Enable(world.Input());
        game = std::make_unique<InputTests::ActionLog>(*touch);
    }
    ~ScreenPointer() { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }
    ScreenPointer(const ScreenPointer&) = delete;
    ScreenPointer& operator=(const ScreenPointer&) = delete;

    void Frame(float frameTime = FrameTime) {
        world.BeginFrame(frameTime);
        pump.Pump(world);
        world.Update();
        if (afterUpdate) afterUpdate(world.GetClock().UnscaledTimeSinceStart());
        world.EndFrame();
    }
    void Frames(int count, float frameTime = FrameTime) {
        for (int i = 0; i < count; ++i) Frame(frameTime);
    }
    void RunFor(double seconds) { Frames(static_cast<int>(std::lround(seconds / FrameTime))); }

    // Presses and lifts the mouse at a screen pixel (origin bottom left), a frame each.
    void Tap(glm::vec2 pixel) {
        const glm::ivec2 point = PointOf(pixel);
        PlatformTesting::PushMouseButton(true, point.x, point.y);
        Frame();
        PlatformTesting::PushMouseButton(false, point.x, point.y);
        Frame();
    }
    // A drag from one pixel to another, over four frames.
    void Swipe(glm::vec2 from, glm::vec2 to) {
        const glm::ivec2 start = PointOf(from);
        const glm::ivec2 middle = PointOf((from + to) * 0.5f);
        const glm::ivec2 end = PointOf(to);
        PlatformTesting::PushMouseButton(true, start.x, start.y);
        Frame();
        PlatformTesting::PushMouseMotion(middle.x, middle.y, 0, 0, SDL_BUTTON_LMASK);
        Frame();
        PlatformTesting::PushMouseMotion(end.x, end.y, 0, 0, SDL_BUTTON_LMASK);
        Frame();
        PlatformTesting::PushMouseButton(false, end.x, end.y);
        Frame();
    }
    // The centre of the element that the component sits on, in screen pixels.
    static glm::vec2 CentreOf(const Engine::Component& component) {
        return component.GetGameObject().GetComponent<Engine::UIRect>()->ScreenRect().Center();
    }
    void TapOn(const Engine::Component& component) { Tap(CentreOf(component)); }

    Engine::World world;
    Engine::EventPump pump;
    std::unique_ptr<Engine::InputActionAsset> asset;
    std::unique_ptr<InputTests::ActionLog> game;
    std::function<void(double)> afterUpdate;

private:
    // The window point over the pixel: window points run from the top left.
    static glm::ivec2 PointOf(glm::vec2 pixel) {
        return {static_cast<int>(std::lround(pixel.x)), Height - 1 - static_cast<int>(std::lround(pixel.y))};
    }
};

}  // namespace UiTests
