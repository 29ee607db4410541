#pragma once

#include <SDL.h>

#include <cmath>
#include <functional>
#include <string_view>

#include <glm/vec2.hpp>

#include "Engine/Core/World.h"
#include "Engine/Platform/EventPump.h"
#include "Engine/Platform/ScreenGeometry.h"
#include "tests/Support/SdlEvents.h"

namespace PointerTesting {

// A world whose screen takes real SDL mouse events through the engine's event pump, as a window
// feeds the game, with the mouse playing a touch. The window has one point per pixel unless a
// high-DPI drawable is asked for. Positions given to the helpers are screen pixels, origin
// bottom left.
class PointerScreen {
    // First: the pump reads it.
    Engine::ScreenGeometry _geometry;

public:
    static constexpr float FrameTime = 1.0f / 60.0f;

    explicit PointerScreen(int width = 540, int height = 960, int pixelsPerPoint = 1)
        : _geometry{{width / pixelsPerPoint, height / pixelsPerPoint}, {width, height}},
          pump([this] { return _geometry; }) {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        world.GetScreen().SetSize(width, height);
        world.Input().SetTouchSimulation(true);
    }
    ~PointerScreen() { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }
    PointerScreen(const PointerScreen&) = delete;
    PointerScreen& operator=(const PointerScreen&) = delete;

    // One frame: the events pushed so far go through the pump, then the world's update.
    void Frame(float frameTime = FrameTime) {
        world.BeginFrame(frameTime);
        pump.Pump(world);
        world.Update();
        if (afterUpdate) afterUpdate();
        world.EndFrame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    // Pushed now, handed to the world at the next frame.
    void PushPress(glm::vec2 pixel) {
        const glm::ivec2 point = PointOf(pixel);
        PlatformTesting::PushMouseButton(true, point.x, point.y);
    }
    void PushMove(glm::vec2 pixel) {
        const glm::ivec2 point = PointOf(pixel);
        PlatformTesting::PushMouseMotion(point.x, point.y, 0, 0, SDL_BUTTON_LMASK);
    }
    void PushRelease(glm::vec2 pixel) {
        const glm::ivec2 point = PointOf(pixel);
        PlatformTesting::PushMouseButton(false, point.x, point.y);
    }

    // Press and lift a frame apart.
    void Tap(glm::vec2 pixel) {
        PushPress(pixel);
        Frame();
        PushRelease(pixel);
        Frame();
    }
    // Press, a move halfway, a move to the end and the lift, a frame each.
    void Drag(glm::vec2 from, glm::vec2 to) {
        PushPress(from);
        Frame();
        PushMove((from + to) * 0.5f);
        Frame();
        PushMove(to);
        Frame();
        PushRelease(to);
        Frame();
    }

    // The middle of a cell of the 3 x 3 grid numbered as a keypad (7 8 9 on top, 1 2 3 below).
    glm::vec2 CellCentre(int digit) const {
        const int column = (digit - 1) % 3, row = (digit - 1) / 3;
        return {(static_cast<float>(column) + 0.5f) * static_cast<float>(_geometry.drawableSize.x) / 3.0f,
                (static_cast<float>(row) + 0.5f) * static_cast<float>(_geometry.drawableSize.y) / 3.0f};
    }
    void TapCells(std::string_view digits) {
        for (const char digit : digits) Tap(CellCentre(digit - '0'));
    }

    Engine::World world;
    Engine::EventPump pump;
    std::function<void()> afterUpdate;

private:
    // The window point over the pixel: window points run from the top left.
    glm::ivec2 PointOf(glm::vec2 pixel) const {
        const glm::vec2 drawable(_geometry.drawableSize);
        const float perPoint = drawable.x / static_cast<float>(_geometry.windowSize.x);
        const glm::vec2 point{pixel.x / perPoint, (drawable.y - 1.0f - pixel.y) / perPoint};
        return {static_cast<int>(std::lround(point.x)), static_cast<int>(std::lround(point.y))};
    }
};

}  // namespace PointerTesting
