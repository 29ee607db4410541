#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace Sdk {

// The stand-in SDKs' main-thread queue. A phone SDK finishes its work on its own threads and
// hands the results back to the game's main thread; here every completion is posted with the
// delay the real work would take and runs in a later Pump whose time has reached it, never
// inside the call that posted it (a delay of 0 runs at the next Pump). Completions run in the
// order of their due times, and those due at the same time in the order they were posted.
//
// Everything runs on the game's main thread: no locks.
class MainThread {
public:
    MainThread() = default;
    MainThread(const MainThread&) = delete;
    MainThread& operator=(const MainThread&) = delete;

    // Queues work to run once Pump reaches Now() + delaySeconds. A negative (or NaN) delay is 0.
    void Post(double delaySeconds, std::function<void()> work);

    // Runs, in order, the work posted before this call whose time has come. Work posted while it
    // runs waits for the next Pump. Whatever a piece of work throws is logged
    // (Engine::Log::Exception) and the rest runs on.
    //
    // `now` is the game's unscaled time. When it runs backwards (a new world started its clock
    // from zero) the queue moves with it: what is waiting keeps the time it still had to wait.
    void Pump(double now);

    // The time of the latest Pump (0 before the first): the SDKs' "now".
    double Now() const { return _now; }
    std::size_t PendingCount() const { return _queue.size(); }

private:
    struct Entry {
        double due;
        std::uint64_t order;
        std::function<void()> work;
    };
    // Orders the heap so that the earliest due, first posted entry is at the front.
    static bool Later(const Entry& a, const Entry& b);

    std::vector<Entry> _queue;  // a heap under Later
    std::uint64_t _nextOrder = 0;
    double _now = 0.0;
};

}  // namespace Sdk
