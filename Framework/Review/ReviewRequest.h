#pragma once

#include <cstdint>

#include "Engine/Routines/Routine.h"

namespace Sdk::Review {
class ReviewSdk;
}

namespace Ostrel::HyperCasual {

class Analytics;
class ServiceRecord;

// The store's in-app review, asked for once in an install: when the play time kept in the system
// service's record has reached the product's setting, the next interstitial gives way to it.
class ReviewRequest {
public:
    // The record must outlive this object.
    explicit ReviewRequest(ServiceRecord& record) : _record(record) {}

    // The review has not been asked for yet and the play time has reached the given seconds.
    bool Due(std::int32_t requestTimeInSeconds) const;
    // Runs the store's review flow to its end, then records "ox_store_review" (with an analytics
    // layer), marks the review as asked for and saves.
    Engine::Routine CoRequest(Sdk::Review::ReviewSdk& review, Analytics* analytics, std::int32_t requestTimeInSeconds);

private:
    ServiceRecord& _record;
};

}  // namespace Ostrel::HyperCasual
