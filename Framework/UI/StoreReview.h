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
    // Runs the flow on the review SDK (the world's: Sdk::Runtime::Of) and ends when it has ended.
    static Engine::Routine CoRequestReview(Sdk::Review::ReviewSdk& review);
    // The same, then calls onComplete (when set).
    static Engine::Routine CoRequestReview(Sdk::Review::ReviewSdk& review, std::function<void()> onComplete);
    // Starts the latter on the runner, with the runner's world's review SDK.
    static void RequestReview(Engine::Component& runner, std::function<void()> onComplete);
};

}  // namespace Ostrel::HyperCasual
