/*
 * Spreads a callback over a stretch of time on the frame or physics clock, and puts a whole
 * hierarchy on one layer. The timed routines add the clock's step after each wait and pass on the
 * share of the duration, capped at 1.
 */
#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Time/Clock.h"
#include "Game/Util/CachedWaitFor.h"
#include "Game/Util/GameUtil.h"

namespace Game::Util {

using Pattern::CachedWaitFor;

Engine::Routine GameUtil::IterateForDuration(std::function<void(float)> funcT, float duration) {
    if (duration <= 0.0f) {
        funcT(1.0f);
        co_return;
    }
    const Engine::Clock& clock = co_await Engine::ThisClock{};
    float elapsed = 0.0f;
    // Ends only once elapsed exceeds the duration, so funcT must accept a repeated 1: 0.5 s in
    // steps of 0.25 gives 0.5, 1, 1.
    while (elapsed <= duration) {
        co_await CachedWaitFor::EndOfFrame;
        elapsed += clock.DeltaTime();
        funcT(std::min(elapsed / duration, 1.0f));
    }
}

Engine::Routine GameUtil::IterateForFixedDuration(std::function<void(float)> funcT, float duration,
                                                  Engine::CancellationToken ct) {
    if (duration <= 0.0f) {
        funcT(1.0f);
        co_return;
    }
    const Engine::Clock& clock = co_await Engine::ThisClock{};
    float elapsed = 0.0f;
    while (elapsed <= duration && !ct.IsCancellationRequested()) {
        co_await CachedWaitFor::FixedUpdate;
        elapsed += clock.FixedDeltaTime();
        funcT(std::min(elapsed / duration, 1.0f));
    }
}

Engine::Routine GameUtil::IterateForFixedDuration(std::function<void(float)> funcT, float duration) {
    // Lives in this routine's frame, so it outlasts the awaited routine that uses its token.
    Engine::CancellationSource neverCancelled;
    co_await IterateForFixedDuration(std::move(funcT), duration, neverCancelled.Token());
}

void GameUtil::SetLayerReccursively(Engine::Transform& target, std::int32_t layer) {
    target.Owner().SetLayer(layer);
    // A transform without children ends the recursion.
    for (Engine::Transform* child : target.Children()) SetLayerReccursively(*child, layer);
}

}  // namespace Game::Util
