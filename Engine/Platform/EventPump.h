#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "Engine/Platform/ScreenGeometry.h"

union SDL_Event;

namespace Engine {

class InputSystem;
class Window;
class World;

// Turns the window system's events into the world's: the left mouse button and the mouse's
// moves (which play a touch while the input system has touch simulation on), fingers on a
// touchscreen, the few keys the game knows (Engine/Input/Keyboard.h), the window's changes of
// size, density and safe area (the drawable size is the world's screen size; looked for at every
// pump too, as a browser may change its safe area or pixel ratio alone), and the app going to the background and back
// (minimised and restored, or hidden and shown: a desktop window, a browser tab) and losing and
// regaining the focus, which every running component hears.
// Positions are converted to drawable pixels with the origin at the bottom left. A quit request
// or the window's close button is remembered for the loop to read.
//
// The window's loop calls Pump at the start of every frame, after World::BeginFrame.
class EventPump {
public:
    // Where the window's sizes come from at each event.
    using GeometrySource = std::function<ScreenGeometry()>;

    // Reads the window's sizes; the window must outlive the pump.
    explicit EventPump(const Window& window);
    explicit EventPump(GeometrySource geometry);
    ~EventPump();
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    // Handles every event waiting in the window system's queue.
    void Pump(World& world);
    void Handle(const SDL_Event& event, World& world);

    // From now on the app's going to the background and back reaches this world when the window
    // system says so, not at the next pump: a browser runs no frames in a hidden tab, and a phone
    // may end an app in the background before its next frame. The world must outlive the pump.
    void HearPausesAtOnce(World& world);

    bool QuitRequested() const { return _quitRequested; }
    // With pointer input off (a bot or a recording plays) mouse, finger and key events are
    // dropped; size changes and quit requests still count.
    void SetPointerInputEnabled(bool on) { _pointerInputEnabled = on; }
    bool IsPointerInputEnabled() const { return _pointerInputEnabled; }

private:
    // A finger of a touch device, under the small id the input system knows it by.
    struct Finger {
        std::int64_t device = 0;
        std::int64_t finger = 0;
        int id = 0;
    };

    void HandleMouse(const SDL_Event& event, InputSystem& input);
    void HandleFinger(const SDL_Event& event, InputSystem& input);
    void HandleKey(const SDL_Event& event, InputSystem& input);
    void HandleWindowEvent(const SDL_Event& event, World& world);
    void HandlePause(const SDL_Event& event, World& world);
    // The world's screen takes the window's drawable size, density and safe area.
    void FollowWindow(World& world);
    void SetPaused(World& world, bool paused);
    // The pause or resume an event means, if any.
    static std::optional<bool> PauseOf(const SDL_Event& event);
    static int WatchPauses(void* pump, SDL_Event* event);
    // The id of a finger already down, or -1.
    int FindFinger(std::int64_t device, std::int64_t finger) const;
    int AddFinger(std::int64_t device, std::int64_t finger);
    void RemoveFinger(int id);

    GeometrySource _geometry;
    ScreenGeometry _followed;  // the window as the screen last followed it (or the pump first saw it)
    std::vector<Finger> _fingers;
    bool _quitRequested = false;
    bool _pointerInputEnabled = true;
    bool _paused = false;
    World* _pauseWatched = nullptr;
};

}  // namespace Engine
