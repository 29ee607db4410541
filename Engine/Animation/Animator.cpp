/*
 * Runs a small state machine over a shared, read-only controller. Setting a controller resolves
 * its state and parameter names to indexes once, so the frame code compares no strings. Setters
 * only record values in arrays that run parallel to the parameter list; the late update then
 * either fires one trigger or advances the state's time. Every change of controller and every
 * enabling goes through the same restart.
 */
#include "Engine/Animation/Animator.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"

namespace Engine {

namespace {

// Lives as long as the program, so CurrentStateName can return a reference even when there is no
// state to name.
const std::string NoState;

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

// Goes through SetController, so the index tables are rebuilt for the copy and no trigger or float
// value is carried over.
Animator::Animator(const Animator& other) : Component(other) { SetController(other._controller); }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // The argument holds its own share, so handing the current controller back in does not destroy
    // it here.
    _controller.reset();
    _parameters.clear();
    _nextState.clear();
    // Ids reported against the old controller may be warned about again under the new one.
    _reportedIds.clear();
    if (controller && !controller->Validate()) {
        Log::Error("Animator: the controller '" + controller->name + "' was refused");
        controller.reset();
    }
    if (controller) {
        for (const AnimatorState& state : controller->states) {
            // -1 marks a state with no successor: its clip stays current after its end.
            _nextState.push_back(state.next.empty() ? -1 : controller->FindState(state.next));
        }
        // Triggers go in first and in the controller's order, which is the order the late update
        // scans them in and so their priority.
        for (const AnimatorTrigger& trigger : controller->triggers) {
            _parameters.push_back(
                {StringToHash(trigger.name), trigger.name, true, controller->FindState(trigger.target), 0.0f});
        }
        for (const AnimatorFloat& parameter : controller->floats) {
            _parameters.push_back({StringToHash(parameter.name), parameter.name, false, -1, parameter.defaultValue});
        }
        _controller = std::move(controller);
    }
    // Has to come last, because it sizes the trigger and float arrays from the new parameter list.
    // It also runs after a refusal, leaving no state and empty arrays.
    Restart();
}

// ---- Parameters ----

void Animator::SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }

void Animator::SetTrigger(int id) {
    const int index = FindParameter(id, true, "SetTrigger");
    if (index >= 0) _triggerSet[static_cast<std::size_t>(index)] = true;
}

void Animator::ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }

void Animator::ResetTrigger(int id) {
    const int index = FindParameter(id, true, "ResetTrigger");
    if (index >= 0) _triggerSet[static_cast<std::size_t>(index)] = false;
}

bool Animator::IsTriggerSet(int id) const {
    const int index = FindParameter(id, true, "IsTriggerSet");
    return index >= 0 && _triggerSet[static_cast<std::size_t>(index)];
}

void Animator::SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }

void Animator::SetFloat(int id, float value) {
    const int index = FindParameter(id, false, "SetFloat");
    if (index >= 0) _floatValue[static_cast<std::size_t>(index)] = value;
}

float Animator::GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }

float Animator::GetFloat(int id) const {
    const int index = FindParameter(id, false, "GetFloat");
    return index >= 0 ? _floatValue[static_cast<std::size_t>(index)] : 0.0f;
}

// Every access by id passes through here, so a missing controller, an unknown id or the wrong kind
// of parameter gives a warning and -1. Setters then do nothing, and getters return false or 0.
int Animator::FindParameter(int id, bool trigger, std::string_view use) const {
    const std::string where = "Animator on '" + GetGameObject().Name() + "': " + std::string(use) + ": ";
    if (!_controller) {
        WarnOnce(id, where + "there is no controller");
        return -1;
    }
    for (std::size_t i = 0; i < _parameters.size(); ++i) {
        if (_parameters[i].id != id) continue;
        if (_parameters[i].isTrigger == trigger) return static_cast<int>(i);
        WarnOnce(id, where + "'" + _parameters[i].name + "' is not a " + (trigger ? "trigger" : "float"));
        return -1;
    }
    WarnOnce(id, where + "the controller '" + _controller->name + "' has no parameter with id " + std::to_string(id));
    return -1;
}

void Animator::WarnOnce(int id, const std::string& text) const {
    // The list is shared by all accessors: an id reported by SetFloat stays silent in GetFloat
    // too, which keeps per-frame calls from flooding the log.
    if (std::find(_reportedIds.begin(), _reportedIds.end(), id) != _reportedIds.end()) return;
    _reportedIds.push_back(id);
    Log::Warning(text);
}

// ---- State ----

const std::string& Animator::CurrentStateName(int layer) const {
    if (layer != 0) {
        // One flag covers all wrong layers, and unlike the reported ids it is not cleared by a new
        // controller.
        if (!_reportedLayer) {
            _reportedLayer = true;
            Log::Warning("Animator: there is only layer 0, not layer " + std::to_string(layer));
        }
        return NoState;
    }
    if (!_controller || _state < 0) return NoState;
    return _controller->states[static_cast<std::size_t>(_state)].name;
}

bool Animator::IsInState(std::string_view name, int layer) const {
    // The state check keeps an empty name from matching the empty string that stands for no state.
    return _controller && _state >= 0 && CurrentStateName(layer) == name;
}

float Animator::NormalizedTime() const {
    if (!_controller || _state < 0) return 0.0f;
    const float length = _controller->states[static_cast<std::size_t>(_state)].length;
    // A clip of zero length counts as finished, which also avoids dividing by zero.
    return length > 0.0f ? _stateTime / length : 1.0f;
}

void Animator::Restart() {
    // Both arrays get one slot per parameter of either kind, so a single index serves all three
    // lists; the slot of the other kind goes unused.
    _triggerSet.assign(_parameters.size(), false);
    _floatValue.clear();
    for (const Parameter& parameter : _parameters) _floatValue.push_back(parameter.defaultValue);
    _state = _controller ? _controller->DefaultStateIndex() : -1;
    _stateTime = 0.0f;
}

void Animator::EnterState(int state, float time) {
    _state = state;
    _stateTime = time;
}

// ---- Frame ----

void Animator::OnEnable() { Restart(); }

void Animator::OnLateUpdate() {
    // Advance indexes by the current state without checking it, so it relies on this guard.
    if (!_controller || _state < 0) return;
    for (std::size_t i = 0; i < _parameters.size(); ++i) {
        if (_parameters[i].isTrigger && _triggerSet[i]) {
            _triggerSet[i] = false;
            EnterState(_parameters[i].targetState, 0.0f);
            return;
        }
    }
    Advance(GetWorld().GetClock().DeltaTime());
}

void Animator::Advance(float deltaTime) {
    _stateTime += deltaTime;
    // A chain of short clips can end several in one frame; a chain of zero-length clips that
    // leads back to itself must not spin, so there is at most one hand-over per state.
    for (std::size_t handOvers = 0; handOvers < _nextState.size(); ++handOvers) {
        const AnimatorState& state = _controller->states[static_cast<std::size_t>(_state)];
        const int next = _nextState[static_cast<std::size_t>(_state)];
        // A looping clip's time is never wrapped, it just keeps growing. A time exactly equal to
        // the length already hands over.
        if (state.loops || next < 0 || _stateTime < state.length) return;
        // With clips of 0.1 s and 0.05 s in a chain, a time of 0.17 s leaves 0.07 s for the
        // second, which ends too and passes 0.02 s to the third.
        EnterState(next, _stateTime - state.length);
    }
}

}  // namespace Engine
