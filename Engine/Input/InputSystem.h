#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/Input/Keyboard.h"
#include "Engine/Input/TouchRecord.h"
#include "Engine/Input/Touchscreen.h"
#include "Engine/Reactive/Subject.h"

namespace Engine {

class InputAction;

// The input system: the touchscreen, the actions that follow it, and the queue of raw events
// from the platform, the mouse or a script. Events are only queued when they arrive; Update(),
// which the frame loop calls once at the start of every frame, processes them in order. Each
// event that changes the primary touch notifies the enabled actions there and then, unless the
// pointer filter claims it first.
//
// Each world owns one. Everything runs on the main thread.
class InputSystem {
public:
    // The finger id under which the mouse plays a touch.
    static constexpr int SimulatedFingerId = 1000;

    InputSystem();
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The keys, brought up to date with the touches at every Update.
    Keyboard& Keys() { return _keyboard; }
    const Keyboard& Keys() const { return _keyboard; }

    // A real touch event: Began, Moved, Stationary, Ended or Canceled.
    void QueueTouch(int fingerId, TouchPhase phase, glm::vec2 position);
    // Mouse events play the primary touch while touch simulation is on (button down = Began,
    // moves while down = Moved, up = Ended); otherwise they are ignored.
    void QueueMouseButton(bool down, glm::vec2 position);
    void QueueMouseMove(glm::vec2 position);
    // Turning simulation off while the mouse button is down cancels the touch it plays.
    void SetTouchSimulation(bool on);
    bool IsTouchSimulationOn() const { return _touchSimulation; }

    // Processes the queued events at `time` (the unscaled clock time of the frame, which every
    // change is stamped with). A touch in progress that had no change this frame becomes
    // Stationary (once). Actions enabled with an initial state check are checked first.
    void Update(double time);

    const Touchscreen& GetTouchscreen() const { return _touchscreen; }
    // Every change of the primary touch, with the unscaled clock time of its processing; claimed
    // or not, so a recording holds the whole input.
    Observable<TouchRecord>& PrimaryTouchChanged() { return _primaryTouchChanged; }

    // Asked about every change of the primary touch before any action hears of it, with the
    // touch as it is now. Returning true claims the change (an interface control under the
    // finger took it): the actions are not told. While the latest change was claimed, an
    // action's initial state check sees no touch in progress. One filter at a time; setting one
    // replaces the last, an empty one removes it.
    using PointerFilter = std::function<bool(const TouchState& touch)>;
    void SetPointerFilter(PointerFilter filter);

private:
    friend class InputAction;

    void Register(InputAction& action);
    void Unregister(InputAction& action);
    bool IsRegistered(const InputAction* action) const;

    // Each returns false when a handler destroyed this input system meanwhile.
    bool RunInitialStateChecks();
    bool ProcessEvents(double time);
    bool ReportChange(const TouchState& before, double time);

    bool _touchSimulation = false;
    bool _mouseButtonDown = false;
    glm::vec2 _mousePosition{0.0f, 0.0f};
    bool _updating = false;

    Touchscreen _touchscreen;
    Keyboard _keyboard;
    std::vector<TouchEvent> _queue;
    std::vector<InputAction*> _actions;
    Subject<TouchRecord> _primaryTouchChanged;
    PointerFilter _pointerFilter;
    bool _touchClaimed = false;  // the filter claimed the latest change of the primary touch
    // Expires with the input system, so that an update can tell a handler destroyed it.
    std::shared_ptr<bool> _lifetime = std::make_shared<bool>(true);
};

}  // namespace Engine
