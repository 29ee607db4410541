#pragma once

#include <exception>
#include <string>
#include <utility>

#include "Engine/Log/Log.h"
#include "Engine/Reactive/Observable.h"
#include "Engine/Reactive/Subscription.h"

namespace Ostrel::HyperCasual {

// Where framework code calls into an SDK: whatever the call throws stops there and is logged.
//
// Exceptions in the log are forwarded to analytics, so an analytics or attribution SDK that
// throws on every call would be handed its own failure report, fail on it, and so on without
// end. The first failure of a run of failures is therefore logged as an exception (and reaches
// analytics once); the ones after it, until a call succeeds again, are logged as errors.
class SdkBoundary {
public:
    // Runs the call; whether it returned without throwing.
    template <class Call>
    bool Run(Call&& call) noexcept {
        try {
            call();
            _failing = false;
            return true;
        } catch (const std::exception& exception) {
            Report(exception);
        } catch (...) {
            Report(UnknownException());
        }
        return false;
    }

    // Subscribes a handler to an SDK event behind this boundary, so that one faulty handling
    // neither reaches the SDK's event loop nor keeps the event's other listeners from it. The
    // boundary must outlive the subscription.
    template <class Event, class Handler>
    Engine::Subscription Listen(Engine::Observable<Event>& event, Handler handler) {
        return event.Subscribe(
            [this, handler = std::move(handler)](const Event& value) { Run([&] { handler(value); }); });
    }

    // A call has failed since the last one that succeeded.
    bool Failing() const { return _failing; }

private:
    struct UnknownException : std::exception {
        const char* what() const noexcept override { return "unknown exception"; }
    };

    void Report(const std::exception& exception) noexcept {
        try {
            if (_failing) {
                Engine::Log::Error(std::string("SDK call failed again: ") + exception.what());
            } else {
                _failing = true;
                Engine::Log::Exception(exception);
            }
        } catch (...) {
            // The log itself failed (out of memory): nothing more can be said.
        }
    }

    bool _failing = false;
};

}  // namespace Ostrel::HyperCasual
