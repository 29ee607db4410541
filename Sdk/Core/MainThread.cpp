#include "Sdk/Core/MainThread.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

#include "Engine/Log/Log.h"

namespace Sdk {

bool MainThread::Later(const Entry& a, const Entry& b) {
    if (a.due != b.due) return a.due > b.due;
    return a.order > b.order;
}

void MainThread::Post(double delaySeconds, std::function<void()> work) {
    if (!work) return;
    const double delay = delaySeconds > 0.0 ? delaySeconds : 0.0;  // NaN is not > 0 either
    _queue.push_back(Entry{_now + delay, _nextOrder++, std::move(work)});
    std::push_heap(_queue.begin(), _queue.end(), Later);
}

void MainThread::Pump(double now) {
    if (!std::isfinite(now)) return;
    if (now < _now) {
        // A clock that starts again from zero: keep every entry's remaining wait.
        const double shift = now - _now;
        for (Entry& entry : _queue) entry.due += shift;
    }
    _now = now;

    // Only what was posted before this pump runs in it: a completion that posts another with no
    // delay must not run it inside itself.
    const std::uint64_t postedBefore = _nextOrder;
    std::vector<Entry> later;
    while (!_queue.empty() && _queue.front().due <= _now) {
        std::pop_heap(_queue.begin(), _queue.end(), Later);
        Entry entry = std::move(_queue.back());
        _queue.pop_back();
        if (entry.order >= postedBefore) {
            later.push_back(std::move(entry));
            continue;
        }
        try {
            entry.work();
        } catch (const std::exception& exception) {
            Engine::Log::Exception(exception);
        } catch (...) {
            Engine::Log::Exception(std::runtime_error("SDK main thread: a completion threw a non-standard exception"));
        }
    }
    for (Entry& entry : later) {
        _queue.push_back(std::move(entry));
        std::push_heap(_queue.begin(), _queue.end(), Later);
    }
}

}  // namespace Sdk
