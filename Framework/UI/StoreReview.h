#pragma once

#include <functional>

#include "Engine/Routines/Routine.h"

namespace Engine {
class Component;
}

namespace Sdk::Review {
class ReviewSdk;
}

namespace Ostrel::HyperCasual {

// The store's in-app review flow: ask the store for a review flow, then launch it, logging each
// step and any error. Whether the store shows its review sheet, and what the player does on it,
// is the store's business: the flow ends normally either way, so the caller always goes on.
class StoreReview {
public:
    // Runs the flow on the process's review SDK and ends when it has ended.
    static Engine::Routine CoRequestReview();
    // The same, then calls onComplete (when set).
    static Engine::Routine CoRequestReview(std::function<void()> onComplete);
    // Starts the latter on the runner.
    static void RequestReview(Engine::Component& runner, std::function<void()> onComplete);

    // The flow on a review SDK of the caller's (tests).
    static Engine::Routine CoRequestReview(Sdk::Review::ReviewSdk& review);

private:
    static Engine::Routine CoRequestReviewImpl(Sdk::Review::ReviewSdk& review);
};

}  // namespace Ostrel::HyperCasual
