#pragma once

#include "Engine/Routines/Waits.h"

namespace Game::Util::Pattern {

// The two wait objects that the game's routines share instead of making new ones:
//     co_await CachedWaitFor::EndOfFrame;   // the end of the current frame
//     co_await CachedWaitFor::FixedUpdate;  // the next physics step
struct CachedWaitFor {
    static inline const Engine::EndOfFrame EndOfFrame{};
    static inline const Engine::NextPhysicsStep FixedUpdate{};
};

}  // namespace Game::Util::Pattern
