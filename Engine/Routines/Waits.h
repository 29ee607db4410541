#pragma once

#include <functional>

namespace Engine {

// What a routine can wait for, with `co_await`:
//   co_await NextFrame{};                  the routine phase of the next frame
//   co_await EndOfFrame{};                 the end of this frame, after rendering
//   co_await NextPhysicsStep{};            the next physics step, after its callbacks
//   co_await WaitForSeconds{0.5f};         scaled seconds (time scale applies)
//   co_await WaitForSecondsRealtime{0.5f}; unscaled seconds
//   co_await WaitUntil{[&] { return done; }};  checked once per frame; no wait if already true
//   co_await handle;                       another routine's RoutineHandle, until it has ended
//   co_await SomeRoutine();                runs a nested routine and waits for its end
//   const Clock& clock = co_await ThisClock{};  no wait: the clock of the world it runs in
struct NextFrame {};
struct EndOfFrame {};
struct NextPhysicsStep {};
struct WaitForSeconds {
    float seconds = 0.0f;
};
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
};
struct ThisClock {};
struct WaitUntil {
    std::function<bool()> condition;
};

}  // namespace Engine
