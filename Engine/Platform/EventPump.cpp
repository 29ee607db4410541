/*
 * Polls SDL's queue and sorts what it finds into three paths: mouse, finger and key events become
 * queued input, size changes reach the world's screen, and pause, focus and quit are passed on or
 * remembered. Every position and size is read afresh through the geometry source, so events are
 * converted with the sizes in force when they are handled. Pauses can also arrive through an SDL
 * event watch, ahead of polling; both routes end in SetPaused, which drops repeats. The finger
 * list lasts between pumps and links SDL's finger ids to the small ids the input system gets.
 */
#include "Engine/Platform/EventPump.h"

#include <algorithm>
#include <string>

#include <SDL.h>

#include "Engine/Core/World.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Log/Log.h"
#include "Engine/Platform/DriverAllocations.h"
#include "Engine/Platform/Window.h"

namespace Engine {

EventPump::EventPump(const Window& window) : EventPump([&window] { return window.Geometry(); }) {}

// The source must be initialised before the snapshot that calls it, which holds because _geometry
// is declared first in the class. That snapshot counts as followed already, so the first Pump
// touches the screen only on a window event or a change since construction.
EventPump::EventPump(GeometrySource geometry) : _geometry(std::move(geometry)), _followed(_geometry()) {
    // Counted by SDL: the queue stays up for as long as a pump or a window needs it.
    const DriverAllocations systemBusStartUp;
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Events: the event queue could not start (") + SDL_GetError() + ")");
    }
}

EventPump::~EventPump() {
    // The watch holds a pointer to this pump, so it has to go before the pump does; SDL finds it
    // by the same callback and pointer it was added with.
    if (_pauseWatched) SDL_DelEventWatch(&EventPump::WatchPauses, this);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void EventPump::HearPausesAtOnce(World& world) {
    // Registered once however often this is called: a later call only changes which world is told.
    if (!_pauseWatched) SDL_AddEventWatch(&EventPump::WatchPauses, this);
    _pauseWatched = &world;
}

// SDL calls this as an event is being added to the queue and ignores the result of a watch. The
// event is still queued, and HandlePause skips it when Pump reaches it.
int EventPump::WatchPauses(void* pump, SDL_Event* event) {
    auto* self = static_cast<EventPump*>(pump);
    if (const std::optional<bool> paused = PauseOf(*event)) self->SetPaused(*self->_pauseWatched, *paused);
    return 0;
}

// An empty result means the event says nothing about pausing, as distinct from false, a resume.
// HandlePause dereferences the result unchecked, so each event type routed there must have a value
// here.
std::optional<bool> EventPump::PauseOf(const SDL_Event& event) {
    if (event.type == SDL_APP_WILLENTERBACKGROUND) return true;
    if (event.type == SDL_APP_DIDENTERFOREGROUND) return false;
    if (event.type != SDL_WINDOWEVENT) return std::nullopt;
    switch (event.window.event) {
        // A desktop window minimised or hidden, a browser tab hidden: an app in the background.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: return true;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: return false;
        default: return std::nullopt;
    }
}

void EventPump::Pump(World& world) {
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) Handle(event, world);
    // A browser's safe area and pixel ratio may change with no event of the window's.
    if (_geometry() != _followed) FollowWindow(world);
}

void EventPump::Handle(const SDL_Event& event, World& world) {
    InputSystem& input = world.Input();
    switch (event.type) {
        case SDL_QUIT: _quitRequested = true; return;
        case SDL_WINDOWEVENT: HandleWindowEvent(event, world); return;
        // A phone sends these when the app leaves the screen and comes back.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERFOREGROUND: HandlePause(event, world); return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            if (_pointerInputEnabled) HandleMouse(event, input);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (_pointerInputEnabled) HandleFinger(event, input);
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (_pointerInputEnabled) HandleKey(event, input);
            return;
        default: return;
    }
}

void EventPump::HandleMouse(const SDL_Event& event, InputSystem& input) {
    // SDL also reports every finger as a mouse; the finger events already carry those touches.
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        // With an 800 by 600 point window and a 1600 by 1200 drawable, point (10, 0) on the top
        // row becomes pixel (20, 1198).
        input.QueueMouseMove(_geometry().PointToPixel({event.motion.x, event.motion.y}));
        return;
    }
    if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
    input.QueueMouseButton(event.type == SDL_MOUSEBUTTONDOWN, _geometry().PointToPixel({event.button.x, event.button.y}));
}

void EventPump::HandleKey(const SDL_Event& event, InputSystem& input) {
    // A held key repeats its down event; only the first one counts.
    if (event.key.repeat != 0) return;
    Key key;
    // Scancodes name a key's physical place, so the mapping does not shift with the keyboard
    // layout.
    switch (event.key.keysym.scancode) {
        case SDL_SCANCODE_SPACE: key = Key::Space; break;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: key = Key::Enter; break;
        case SDL_SCANCODE_ESCAPE: key = Key::Escape; break;
        case SDL_SCANCODE_LEFT: key = Key::Left; break;
        case SDL_SCANCODE_RIGHT: key = Key::Right; break;
        case SDL_SCANCODE_UP: key = Key::Up; break;
        case SDL_SCANCODE_DOWN: key = Key::Down; break;
        default: return;
    }
    input.Keys().QueueKey(key, event.type == SDL_KEYDOWN);
}

void EventPump::HandleFinger(const SDL_Event& event, InputSystem& input) {
    const SDL_TouchFingerEvent& touch = event.tfinger;
    // The mouse played as a touch by SDL; the mouse events already carry it.
    if (touch.touchId == SDL_MOUSE_TOUCHID) return;
    const glm::vec2 position = _geometry().NormalizedToPixel({touch.x, touch.y});
    int id = FindFinger(touch.touchId, touch.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        // A finger that went down twice without lifting starts over.
        if (id >= 0) RemoveFinger(id);
        input.QueueTouch(AddFinger(touch.touchId, touch.fingerId), TouchPhase::Began, position);
        return;
    }
    if (id < 0) return;  // went down before the window saw it
    if (event.type == SDL_FINGERMOTION) {
        input.QueueTouch(id, TouchPhase::Moved, position);
    } else {
        // Only a lifted finger gets here, since Handle passes on just the three finger event
        // types. Removing it frees its id for the next finger.
        input.QueueTouch(id, TouchPhase::Ended, position);
        RemoveFinger(id);
    }
}

void EventPump::HandlePause(const SDL_Event& event, World& world) {
    // Already told as it happened.
    if (!_pauseWatched) SetPaused(world, *PauseOf(event));
}

void EventPump::SetPaused(World& world, bool paused) {
    // Minimising and hiding may both be reported for one trip to the background; the second
    // changes nothing. A window first shown at start is no resume either, as _paused begins false.
    if (paused == _paused) return;
    _paused = paused;
    world.SendApplicationPause(paused);
}

void EventPump::HandleWindowEvent(const SDL_Event& event, World& world) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: _quitRequested = true; return;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: HandlePause(event, world); return;
        case SDL_WINDOWEVENT_FOCUS_GAINED: world.SendApplicationFocus(true); return;
        case SDL_WINDOWEVENT_FOCUS_LOST: world.SendApplicationFocus(false); return;
        // One resize can raise more than one of these; FollowWindow compares before it sets, so
        // the extra calls are harmless.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: FollowWindow(world); return;
        default: return;
    }
}

void EventPump::FollowWindow(World& world) {
    const ScreenGeometry geometry = _geometry();
    // Recorded before the early return below, or Pump would see a difference at every frame while
    // the window has no pixels.
    _followed = geometry;
    // A minimised window has no pixels; the game keeps the screen it had.
    if (geometry.drawableSize.x < 1 || geometry.drawableSize.y < 1) return;
    Screen& screen = world.GetScreen();
    if (geometry.drawableSize != glm::ivec2(screen.Width(), screen.Height())) {
        screen.SetSize(geometry.drawableSize.x, geometry.drawableSize.y);
    }
    // A density of 0 means unknown and leaves the screen's own value in place.
    if (geometry.dpi > 0.0f && geometry.dpi != screen.Dpi()) screen.SetDpi(geometry.dpi);
    const Screen::SafeArea safe = geometry.SafeArea();
    // Read after SetSize, so the comparison is with the safe area the screen has at its new size.
    // For a 400 by 800 point window on an 800 by 1600 drawable, a top inset of 44 points takes 88
    // pixels and leaves a height of 1512.
    const Screen::SafeArea& current = screen.GetSafeArea();
    if (safe.x != current.x || safe.y != current.y || safe.width != current.width || safe.height != current.height) {
        screen.SetSafeArea(safe);
    }
}

int EventPump::FindFinger(std::int64_t device, std::int64_t finger) const {
    for (const Finger& known : _fingers) {
        // Both ids must match, because finger ids are told apart only within their device.
        if (known.device == device && known.finger == finger) return known.id;
    }
    return -1;
}

int EventPump::AddFinger(std::int64_t device, std::int64_t finger) {
    // Takes the lowest id not in use: with 0 and 2 down, the next finger gets 1.
    int id = 0;
    while (std::any_of(_fingers.begin(), _fingers.end(), [id](const Finger& known) { return known.id == id; })) ++id;
    _fingers.push_back(Finger{device, finger, id});
    return id;
}

void EventPump::RemoveFinger(int id) {
    std::erase_if(_fingers, [id](const Finger& known) { return known.id == id; });
}

}  // namespace Engine
