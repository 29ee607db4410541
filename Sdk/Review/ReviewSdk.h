#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "Sdk/Core/CallRecord.h"
#include "Sdk/Core/DeviceConfig.h"

namespace Sdk {
class MainThread;
}  // namespace Sdk

namespace Sdk::Review {

// How a review request or launch ended.
enum class ReviewErrorCode { NoError, StoreNotFound, ErrorRequestingFlow, ErrorLaunchingFlow };
std::string_view Name(ReviewErrorCode code);  // "NoError", "StoreNotFound", ...

// A ticket for one launch of the review flow, handed out by a successful request.
struct ReviewInfo {
    int id = 0;
};

// An asynchronous operation of the review SDK: it completes on the main thread, in a later
// frame, with an error code and, on success, its result. The caller polls IsDone.
template <class Result>
class ReviewOperation {
public:
    bool IsDone() const { return _done; }
    ReviewErrorCode Error() const { return _error; }
    // Set once done without an error.
    const std::optional<Result>& GetResult() const { return _result; }

    void Complete(ReviewErrorCode error, std::optional<Result> result = std::nullopt) {
        _done = true;
        _error = error;
        _result = std::move(result);
    }

private:
    bool _done = false;
    ReviewErrorCode _error = ReviewErrorCode::NoError;
    std::optional<Result> _result;
};

struct NoResult {};
using RequestOperation = ReviewOperation<ReviewInfo>;
using LaunchOperation = ReviewOperation<NoResult>;

// The review sheet on screen and what the player has chosen on it so far.
struct ReviewSheetView {
    int stars = 0;  // 0 until a star is tapped, then 1 to 5
    bool CanSubmit() const { return stars > 0; }
};

// The stand-in of the store's in-app review service. A request asks the store for a review flow
// and completes after a short delay with a ticket (or StoreNotFound while the device is
// offline); launching the flow with the ticket puts the review sheet on screen, where the player
// taps one to five stars and submits, or answers "not now". The launch completes once the sheet
// has gone, with NoError whatever the player did: as in the real service, the game never learns
// the answer. What the player did is recorded all the same, with every call, in sdk/review.jsonl.
//
// The sheet is drawn by the world's ReviewOverlay, which calls SelectStars, Submit and NotNow;
// headless, the scripted viewer gives five stars and submits. When neither an overlay nor the
// scripted viewer is there to show it, the store shows nothing and the launch completes at once,
// as the real service does when it decides not to ask.
class ReviewSdk {
public:
    // Seconds from a request to its answer, and from the sheet's answer to the launch's end.
    static constexpr double RequestDelay = 0.25;
    static constexpr double CloseDelay = 0.2;
    // The scripted viewer taps five stars after this long on screen, and submits a moment later.
    static constexpr double ScriptedViewerRateTime = 1.5;
    static constexpr double ScriptedViewerSubmitTime = 2.0;

    // Both must outlive the SDK.
    // Its record goes under <dataFolder>/sdk/.
    ReviewSdk(MainThread& mainThread, const DeviceConfig& device, const std::filesystem::path& dataFolder);
    ReviewSdk(const ReviewSdk&) = delete;
    ReviewSdk& operator=(const ReviewSdk&) = delete;

    std::shared_ptr<RequestOperation> RequestReviewFlow();
    // A ticket is good for one launch; a used or unknown one, or a launch while the sheet is on
    // screen, completes with ErrorLaunchingFlow.
    std::shared_ptr<LaunchOperation> LaunchReviewFlow(const ReviewInfo& info);

    // ---- The sheet, for the overlay ----
    std::optional<ReviewSheetView> Sheet() const;
    // Taps the n-th star (1 to 5; others are ignored).
    void SelectStars(int stars);
    // Submits the chosen stars; ignored until a star is chosen.
    void Submit();
    void NotNow();

    // An overlay that can draw the sheet comes or goes.
    void AttachHost() { ++_hosts; }
    void DetachHost() { --_hosts; }

    void SetScriptedViewer(bool on) { _scriptedViewer = on; }
    bool ScriptedViewer() const { return _scriptedViewer; }
    // Runs the scripted viewer up to the main thread's time; the runtime calls it after each pump.
    void Advance();

    // What it was asked, as written to its JSON Lines file.
    const CallRecord& Calls() const { return _record; }

private:
    struct Showing {
        int ticket = 0;
        double shownAt = 0.0;
        int stars = 0;
        std::shared_ptr<LaunchOperation> launch;
    };
    void Close(std::string_view outcome, int stars, std::string_view by);
    bool Offline() const;

    MainThread& _main;
    const DeviceConfig& _device;
    CallRecord _record;
    int _nextTicket = 1;
    std::optional<int> _openTicket;  // handed out and not launched yet
    std::optional<Showing> _showing;
    int _hosts = 0;
    bool _scriptedViewer = false;
};

}  // namespace Sdk::Review
