/*
 * Decides from the service record whether the store review is due, and after the review flow has
 * ended saves the mark that makes Due answer false from then on.
 */
#include "Framework/Review/ReviewRequest.h"

#include <fmt/format.h>

#include "Engine/Log/Log.h"
#include "Framework/Analytics/Analytics.h"
#include "Framework/Analytics/EventNames.h"
#include "Framework/Save/ServiceRecord.h"
#include "Framework/UI/StoreReview.h"

namespace Ostrel::HyperCasual {

bool ReviewRequest::Due(std::int32_t requestTimeInSeconds) const {
    const std::optional<SystemServiceSaveData>& saved = _record.Data();
    // Without a loaded record nothing is due; a play time equal to the limit already counts.
    return saved && !saved->reviewRequested && saved->totalPlayTime >= requestTimeInSeconds;
}

Engine::Routine ReviewRequest::CoRequest(Sdk::Review::ReviewSdk& review, Analytics* analytics,
                                         std::int32_t requestTimeInSeconds) {
    const double playTime = _record.Data() ? _record.Data()->totalPlayTime : 0.0;
    Engine::Log::Message(fmt::format("StoreReview: {} >= {}", playTime, requestTimeInSeconds));
    co_await StoreReview::CoRequestReview(review);
    if (analytics) analytics->AddEvent(EventNames::StoreReview);
    // Set only after the awaited flow, so a run that ends during it leaves no saved mark and the
    // review stays due.
    if (_record.Data()) _record.Data()->reviewRequested = true;
    _record.Save();
}

}  // namespace Ostrel::HyperCasual
