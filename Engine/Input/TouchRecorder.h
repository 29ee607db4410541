#pragma once

#include <optional>
#include <vector>

#include "Engine/Input/ScriptedTouches.h"
#include "Engine/Input/TouchRecord.h"
#include "Engine/Input/TouchRecording.h"
#include "Engine/Reactive/Subscription.h"

namespace Engine {

class InputSystem;

// Collects every change of an input system's primary touch, from construction until Stop(),
// so that a run can be replayed with ScriptedTouches. The frame loop adds each frame's length
// and says which screen the touches are on, so the replay can run the same frames on any screen.
class TouchRecorder {
public:
    explicit TouchRecorder(InputSystem& input);
    // It stays where it subscribed.
    TouchRecorder(const TouchRecorder&) = delete;
    TouchRecorder& operator=(const TouchRecorder&) = delete;

    // The screen the recorded positions are pixels of.
    void SetScreen(ScreenSize screen) { _recording.screen = screen; }
    // The length of the frame that just began, as the clock took it.
    void RecordFrame(float seconds) {
        if (IsRecording()) _recording.AddFrame(seconds);
    }

    const std::vector<TouchRecord>& Records() const { return _recording.touches; }
    const TouchRecording& Recording() const { return _recording; }
    ScriptedTouches ToScript() const { return ScriptedTouches(_recording); }
    void Clear() {
        _recording.touches.clear();
        _recording.frameTimes.clear();
    }
    void Stop() { _subscription.Dispose(); }
    bool IsRecording() const { return !_subscription.IsDisposed(); }

private:
    TouchRecording _recording;
    Subscription _subscription;
};

}  // namespace Engine
