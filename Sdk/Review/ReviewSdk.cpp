/*
 * Plays the store's side of an in-app review as a small state machine: at most one open ticket and
 * at most one sheet on screen. A request opens a ticket, a launch spends it and puts up the sheet,
 * and an answer from the player or the scripted viewer closes the sheet. Operations are completed
 * from callbacks posted to the main thread, never inside the call that returns them, so callers
 * hold the operation before it is done. Those callbacks capture `this`.
 */
#include "Sdk/Review/ReviewSdk.h"

#include "Engine/Log/Log.h"
#include "Sdk/Core/MainThread.h"

namespace Sdk::Review {

std::string_view Name(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError: return "NoError";
        case ReviewErrorCode::StoreNotFound: return "StoreNotFound";
        case ReviewErrorCode::ErrorRequestingFlow: return "ErrorRequestingFlow";
        case ReviewErrorCode::ErrorLaunchingFlow: return "ErrorLaunchingFlow";
    }
    // Reached only by a value outside the enum.
    return "ErrorRequestingFlow";
}

ReviewSdk::ReviewSdk(MainThread& mainThread, const DeviceConfig& device, const std::filesystem::path& dataFolder)
    : _main(mainThread), _device(device), _record("review.jsonl", mainThread, dataFolder) {}

bool ReviewSdk::Offline() const { return !_device.networkReachable; }

std::shared_ptr<RequestOperation> ReviewSdk::RequestReviewFlow() {
    _record.Write("RequestReviewFlow");
    auto operation = std::make_shared<RequestOperation>();
    // The network is looked at when the answer is due, not when the request is made, so going
    // offline during the delay still fails it.
    _main.Post(RequestDelay, [this, operation] {
        // The store answers over the network: offline, it cannot be reached.
        if (Offline()) {
            operation->Complete(ReviewErrorCode::StoreNotFound);
        } else {
            // A new ticket replaces one not yet launched: after two requests that gave 1 and 2,
            // only 2 can be launched.
            _openTicket = _nextTicket++;
            operation->Complete(ReviewErrorCode::NoError, ReviewInfo{*_openTicket});
        }
        _record.Write("event.RequestReviewFlowCompleted", {{"error", Name(operation->Error())}});
    });
    return operation;
}

std::shared_ptr<LaunchOperation> ReviewSdk::LaunchReviewFlow(const ReviewInfo& info) {
    _record.Write("LaunchReviewFlow", {{"ticket", info.id}});
    auto operation = std::make_shared<LaunchOperation>();
    // A launch refused because a sheet is up does not spend the open ticket, which can still be
    // used once that sheet has closed.
    const bool valid = _openTicket && *_openTicket == info.id && !_showing;
    if (!valid) {
        Engine::Log::Warning(_showing ? "Review SDK: LaunchReviewFlow while the review sheet is on screen"
                                      : "Review SDK: LaunchReviewFlow with a ticket that is used or was never given");
        _main.Post(0.0, [this, operation] {
            operation->Complete(ReviewErrorCode::ErrorLaunchingFlow);
            _record.Write("event.LaunchReviewFlowCompleted", {{"error", Name(operation->Error())}});
        });
        return operation;
    }
    // Spent from here on, even if the sheet turns out not to be shown.
    _openTicket.reset();
    if (_hosts <= 0 && !_scriptedViewer) {
        // Nothing can show the sheet: the store decides not to ask, and the flow just ends.
        _main.Post(0.0, [this, operation] {
            _record.Write("event.ReviewSheetNotShown", {{"reason", "no window to show it in"}});
            operation->Complete(ReviewErrorCode::NoError);
            _record.Write("event.LaunchReviewFlowCompleted", {{"error", Name(operation->Error())}});
        });
        return operation;
    }
    _showing = Showing{info.id, _main.Now(), 0, operation};
    _record.Write("event.ReviewSheetShown", {{"ticket", info.id}});
    return operation;
}

std::optional<ReviewSheetView> ReviewSdk::Sheet() const {
    if (!_showing) return std::nullopt;
    return ReviewSheetView{_showing->stars};
}

// The choice can be changed by another tap until it is submitted.
void ReviewSdk::SelectStars(int stars) {
    if (!_showing || stars < 1 || stars > 5) return;
    _showing->stars = stars;
    _record.Write("event.ReviewStarsSelected", {{"stars", stars}});
}

void ReviewSdk::Submit() {
    if (!_showing || _showing->stars == 0) return;
    Close("submitted", _showing->stars, "player");
}

void ReviewSdk::NotNow() {
    if (!_showing) return;
    Close("not now", 0, "player");
}

// Needs a sheet on screen; the callers check that. A star count of 0 is left out of the record.
void ReviewSdk::Close(std::string_view outcome, int stars, std::string_view by) {
    Engine::Json answer{{"outcome", outcome}};
    if (stars > 0) answer["stars"] = stars;
    answer["by"] = by;
    _record.Write("event.ReviewSheetAnswered", answer);
    // The operation must be taken out before the reset destroys the sheet's state. The sheet is
    // gone at once, while the launch completes only after CloseDelay.
    std::shared_ptr<LaunchOperation> launch = std::move(_showing->launch);
    _showing.reset();
    _main.Post(CloseDelay, [this, launch] {
        launch->Complete(ReviewErrorCode::NoError);
        _record.Write("event.LaunchReviewFlowCompleted", {{"error", Name(launch->Error())}});
    });
}

// Both steps can happen in one call if the clock jumps past 2 seconds. Stars already chosen are
// kept: a player's 3 is submitted as 3, not 5.
void ReviewSdk::Advance() {
    if (!_showing || !_scriptedViewer) return;
    const double onScreen = _main.Now() - _showing->shownAt;
    if (_showing->stars == 0 && onScreen >= ScriptedViewerRateTime) {
        _showing->stars = 5;
        _record.Write("event.ReviewStarsSelected", {{"stars", 5}});
    }
    if (onScreen >= ScriptedViewerSubmitTime) Close("submitted", _showing->stars, "scripted viewer");
}

}  // namespace Sdk::Review
