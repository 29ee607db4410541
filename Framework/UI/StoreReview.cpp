/*
 * Runs the review flow as a routine that waits on two SDK operations in turn, checking each once a
 * frame. RequestReview starts the overload with the callback, which wraps the plain one, so
 * onComplete runs after a logged error as well as after a success.
 */
#include "Framework/UI/StoreReview.h"

#include <memory>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Log/Log.h"
#include "Sdk/Runtime/SdkRuntime.h"
#include "Sdk/Review/ReviewSdk.h"

namespace Ostrel::HyperCasual {

Engine::Routine StoreReview::CoRequestReview(Sdk::Review::ReviewSdk& review, std::function<void()> onComplete) {
    co_await CoRequestReview(review);
    if (onComplete) onComplete();
}

void StoreReview::RequestReview(Engine::Component& runner, std::function<void()> onComplete) {
    runner.StartRoutine(CoRequestReview(Sdk::Runtime::Of(runner.GetWorld()).Review(), std::move(onComplete)));
}

// The SDK is held by reference across frames, so it must outlive the routine.
Engine::Routine StoreReview::CoRequestReview(Sdk::Review::ReviewSdk& review) {
    using Sdk::Review::ReviewErrorCode;
    const std::shared_ptr<Sdk::Review::RequestOperation> request = review.RequestReviewFlow();
    while (!request->IsDone()) co_await Engine::NextFrame{};
    Engine::Log::Message("CoAndroidReview: RequestReviewFlow()");
    if (request->Error() != ReviewErrorCode::NoError) {
        Engine::Log::Error("RequestReviewFlow Error: " + std::string(Sdk::Review::Name(request->Error())));
        // Ends only this routine; a wrapping CoRequestReview still goes on to its callback.
        co_return;
    }

    // The result is dereferenced, so this has to stay behind the error check above.
    const std::shared_ptr<Sdk::Review::LaunchOperation> launch = review.LaunchReviewFlow(*request->GetResult());
    Engine::Log::Message("CoAndroidReview: LauncheReviewFlow()");
    while (!launch->IsDone()) co_await Engine::NextFrame{};
    const std::string code(Sdk::Review::Name(launch->Error()));
    if (launch->Error() != ReviewErrorCode::NoError) Engine::Log::Error("LaunchReviewFlow Error: " + code);
    Engine::Log::Message("CoAndroidReview end : " + code);
}

}  // namespace Ostrel::HyperCasual
