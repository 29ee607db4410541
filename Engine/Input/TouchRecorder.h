#pragma once

#include <vector>

#include "Engine/Input/ScriptedTouches.h"
#include "Engine/Input/TouchRecord.h"
#include "Engine/Reactive/Subscription.h"

namespace Engine {

class InputSystem;

// Collects every change of an input system's primary touch, from construction until Stop(),
// so that a run can be replayed with ScriptedTouches.
class TouchRecorder {
public:
    explicit TouchRecorder(InputSystem& input);
    // It stays where it subscribed.
    TouchRecorder(const TouchRecorder&) = delete;
    TouchRecorder& operator=(const TouchRecorder&) = delete;

    const std::vector<TouchRecord>& Records() const { return _records; }
    ScriptedTouches ToScript() const { return ScriptedTouches(_records); }
    void Clear() { _records.clear(); }
    void Stop() { _subscription.Dispose(); }
    bool IsRecording() const { return !_subscription.IsDisposed(); }

private:
    std::vector<TouchRecord> _records;
    Subscription _subscription;
};

}  // namespace Engine
