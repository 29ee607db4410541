#include "Engine/Input/InputSystem.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Engine/Input/InputAction.h"
#include "Engine/Log/Log.h"

namespace Engine {

namespace {

// Marks an update as running for as long as it lives, however the update ends, and leaves the
// mark alone when the input system was destroyed meanwhile.
class UpdateScope {
public:
    UpdateScope(bool& updating, const std::shared_ptr<bool>& lifetime) : _updating(updating), _alive(lifetime) {
        _updating = true;
    }
    ~UpdateScope() {
        if (!_alive.expired()) _updating = false;
    }
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;

private:
    bool& _updating;
    std::weak_ptr<bool> _alive;
};

}  // namespace

InputSystem::InputSystem() = default;

InputSystem::~InputSystem() {
    for (InputAction* action : _actions) action->OnInputSystemDestroyed();
}

void InputSystem::QueueTouch(int fingerId, TouchPhase phase, glm::vec2 position) {
    if (phase == TouchPhase::None) {
        Log::Warning("Input: a touch event without a phase was ignored");
        return;
    }
    _queue.push_back(TouchEvent{fingerId, phase, position});
}

void InputSystem::QueueMouseButton(bool down, glm::vec2 position) {
    const bool wasDown = _mouseButtonDown;
    _mouseButtonDown = down;
    _mousePosition = position;
    if (!_touchSimulation || down == wasDown) return;
    QueueTouch(SimulatedFingerId, down ? TouchPhase::Began : TouchPhase::Ended, position);
}

void InputSystem::QueueMouseMove(glm::vec2 position) {
    _mousePosition = position;
    if (_touchSimulation && _mouseButtonDown) QueueTouch(SimulatedFingerId, TouchPhase::Moved, position);
}

void InputSystem::SetTouchSimulation(bool on) {
    if (on == _touchSimulation) return;
    // Without this the touch the mouse plays would stay down for good.
    if (!on && _mouseButtonDown) QueueTouch(SimulatedFingerId, TouchPhase::Canceled, _mousePosition);
    _touchSimulation = on;
}

void InputSystem::SetPointerFilter(PointerFilter filter) {
    _pointerFilter = std::move(filter);
    _touchClaimed = false;  // whatever the old filter held is no longer held
}

void InputSystem::Update(double time) {
    if (_updating) {
        Log::Warning("Input: Update called from inside an input callback; ignored");
        return;
    }
    const UpdateScope scope(_updating, _lifetime);
    _keyboard.Update();
    if (RunInitialStateChecks()) ProcessEvents(time);
}

bool InputSystem::RunInitialStateChecks() {
    const std::weak_ptr<bool> alive = _lifetime;
    const std::vector<InputAction*> actions = _actions;
    for (InputAction* action : actions) {
        if (!IsRegistered(action)) continue;  // left during an earlier action's callback
        // A touch the filter holds is not the actions' to pick up.
        action->OnUpdateStarted(_touchClaimed ? TouchState{} : _touchscreen.PrimaryTouch());
        if (alive.expired()) return false;
    }
    return true;
}

bool InputSystem::ProcessEvents(double time) {
    // Events queued by handlers during this update wait for the next one.
    const std::vector<TouchEvent> events = std::exchange(_queue, {});
    bool changed = false;
    for (const TouchEvent& event : events) {
        const TouchState before = _touchscreen.PrimaryTouch();
        if (!_touchscreen.Apply(event, time)) continue;
        changed = true;
        if (!ReportChange(before, time)) return false;
    }
    if (changed) return true;

    const TouchState before = _touchscreen.PrimaryTouch();
    if (_touchscreen.MarkStationary()) return ReportChange(before, time);
    return true;
}

bool InputSystem::ReportChange(const TouchState& before, double time) {
    const std::weak_ptr<bool> alive = _lifetime;
    const TouchState after = _touchscreen.PrimaryTouch();

    _primaryTouchChanged.OnNext(TouchRecord{time, after.phase, after.position});
    if (alive.expired()) return false;

    _touchClaimed = false;
    if (_pointerFilter) {
        // A copy: the filter may replace itself while it runs.
        const PointerFilter filter = _pointerFilter;
        const bool claimed = filter(after);
        if (alive.expired()) return false;
        _touchClaimed = claimed;
        if (claimed) return true;
    }

    const std::vector<InputAction*> actions = _actions;
    for (InputAction* action : actions) {
        if (!IsRegistered(action)) continue;
        action->OnPrimaryTouchChanged(before, after);
        if (alive.expired()) return false;
    }
    return true;
}

void InputSystem::Register(InputAction& action) {
    if (!IsRegistered(&action)) _actions.push_back(&action);
}

void InputSystem::Unregister(InputAction& action) { std::erase(_actions, &action); }

bool InputSystem::IsRegistered(const InputAction* action) const {
    return std::find(_actions.begin(), _actions.end(), action) != _actions.end();
}

}  // namespace Engine
