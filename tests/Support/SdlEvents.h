#pragma once

#include <SDL.h>

// Real SDL events, pushed into SDL's queue the way the window system would deliver them.
namespace PlatformTesting {

inline void PushMouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 mouse = 0,
                            Uint32 windowId = 0) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = windowId;
    event.button.which = mouse;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

// `buttons` are the ones held down during the move (SDL_BUTTON_LMASK and the like).
inline void PushMouseMotion(int x, int y, Uint32 mouse = 0, Uint32 windowId = 0, Uint32 buttons = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = windowId;
    event.motion.state = buttons;
    event.motion.which = mouse;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
}

// x and y are fractions of the window, from its top left.
inline void PushFinger(Uint32 type, float x, float y, SDL_FingerID finger = 3, SDL_TouchID device = 1) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    SDL_PushEvent(&event);
}

inline void PushWindowEvent(Uint8 windowEvent, Uint32 windowId = 0) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = windowId;
    event.window.event = windowEvent;
    SDL_PushEvent(&event);
}

inline void PushQuit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

}  // namespace PlatformTesting
