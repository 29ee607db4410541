/*
 * Turns changes of the primary touch into started, performed and canceled callbacks. The input
 * system calls OnUpdateStarted and OnPrimaryTouchChanged on registered actions; both lead to
 * Follow, which picks the phases for the action's type and sends them one by one through Report.
 * Since handlers run inside Report and may change or destroy the action, Report tells its caller
 * whether to carry on. Enable, Disable, Reset and Report bump the shared _changeCount that makes
 * this possible.
 */
#include "Engine/Input/InputAction.h"

#include <algorithm>
#include <utility>

#include "Engine/Input/InputSystem.h"
#include "Engine/Log/Log.h"

namespace Engine {

InputAction::InputAction(std::string name, InputActionType type) : _name(std::move(name)), _type(type) {}

InputAction::~InputAction() { LeaveInputSystem(); }

void InputAction::SetInteractions(std::string interactions) {
    if (!interactions.empty()) {
        Log::Warning("Input: interactions '" + interactions + "' of action '" + _name + "' are not supported and are ignored");
    }
    _interactions = std::move(interactions);
}

void InputAction::SetProcessors(std::string processors) {
    if (!processors.empty()) {
        Log::Warning("Input: processors '" + processors + "' of action '" + _name + "' are not supported and are ignored");
    }
    _processors = std::move(processors);
}

void InputAction::AddBinding(const InputBinding& binding) {
    std::optional<InputControl> control;
    if (binding.isComposite || binding.isPartOfComposite) {
        Log::Warning("Input: composite binding '" + binding.path + "' of action '" + _name + "' is not supported; left unbound");
    } else {
        control = FindInputControl(binding.path);
        if (!control) Log::Warning("Input: unknown control path '" + binding.path + "' on action '" + _name + "'; left unbound");
    }
    // Both lists grow together, even for an unresolved binding, so that an index means the same
    // binding in each.
    _bindings.push_back(binding);
    _controls.push_back(control);
}

bool InputAction::IsBindingResolved(std::size_t index) const {
    return index < _controls.size() && _controls[index].has_value();
}

bool InputAction::HasResolvedBinding() const {
    return std::any_of(_controls.begin(), _controls.end(), [](const auto& control) { return control.has_value(); });
}

bool InputAction::IsInProgress() const {
    return _phase == InputActionPhase::Started || _phase == InputActionPhase::Performed;
}

void InputAction::Enable(InputSystem& system) {
    // The flag decides, not _system: an action whose input system was destroyed still counts as
    // enabled and needs Disable before it can join another.
    if (_enabled) return;
    ++_changeCount;
    _enabled = true;
    _phase = InputActionPhase::Waiting;
    _touch = {};
    _initialCheckPending = _initialStateCheck;
    _system = &system;
    _system->Register(*this);
}

void InputAction::Disable() {
    if (!_enabled) return;
    ++_changeCount;
    _enabled = false;
    _initialCheckPending = false;
    // Leaving comes before the report: a canceled handler may call Enable again, and unregistering
    // afterwards would undo that new registration.
    LeaveInputSystem();
    if (IsInProgress()) {
        Report(InputActionPhase::Canceled);
    } else {
        ComeToRest();
    }
}

void InputAction::Reset() {
    if (!_enabled) return;
    ++_changeCount;
    _initialCheckPending = false;
    if (IsInProgress()) {
        Report(InputActionPhase::Canceled);
    } else {
        ComeToRest();
    }
}

void InputAction::OnPrimaryTouchChanged(const TouchState& before, const TouchState& after) {
    if (!_enabled) return;
    // However many bindings see the change, it is one change: it is reported once.
    const bool seen = std::any_of(_controls.begin(), _controls.end(), [&](const auto& control) {
        return control && HasControlChanged(*control, before, after);
    });
    if (seen) Follow(after);
}

void InputAction::OnUpdateStarted(const TouchState& current) {
    if (!_initialCheckPending) return;
    // Cleared before Follow, whose handlers may re-enable the action and so ask for a fresh check.
    _initialCheckPending = false;
    if (_phase == InputActionPhase::Waiting && current.IsInProgress() && HasResolvedBinding()) Follow(current);
}

void InputAction::Follow(const TouchState& touch) {
    const bool actuated = touch.IsInProgress();
    const bool wasInProgress = IsInProgress();
    // A lift whose touch the action never followed is dropped: enabled mid-touch without an
    // initial check, and with no move since, a Value or Button action stays Waiting.
    if (!wasInProgress && !actuated && _type != InputActionType::PassThrough) return;
    _touch = touch;

    switch (_type) {
        case InputActionType::Value:
            if (!wasInProgress && !Report(InputActionPhase::Started)) return;
            if (!Report(InputActionPhase::Performed)) return;
            if (!actuated) Report(InputActionPhase::Canceled);
            return;
        case InputActionType::Button:
            if (wasInProgress) {
                if (!actuated) Report(InputActionPhase::Canceled);
                return;
            }
            if (!Report(InputActionPhase::Started)) return;
            Report(InputActionPhase::Performed);
            return;
        case InputActionType::PassThrough:
            if (!Report(InputActionPhase::Performed)) return;
            // With no Canceled to end it, the lift has to put the phase back to Waiting here.
            if (!actuated) ComeToRest();
            return;
    }
}

bool InputAction::Report(InputActionPhase phase) {
    const std::weak_ptr<bool> alive = _lifetime;
    const std::uint64_t changeCount = ++_changeCount;
    _phase = phase;

    const InputActionContext context(*this, phase, _touch);
    switch (phase) {
        case InputActionPhase::Started: _started.OnNext(context); break;
        case InputActionPhase::Performed: _performed.OnNext(context); break;
        case InputActionPhase::Canceled: _canceled.OnNext(context); break;
        default: break;
    }

    // Expiry is tested first, as _changeCount is gone with a destroyed action. Example: this
    // report sets the count to 5, a handler calls Reset, which makes it 6 and its own Canceled 7;
    // 7 differs from 5, so the outer report stops.
    if (alive.expired() || _changeCount != changeCount) return false;
    // Done after the handlers, so that they can still read the ended touch from the action.
    if (phase == InputActionPhase::Canceled) ComeToRest();
    return true;
}

void InputAction::ComeToRest() {
    _phase = _enabled ? InputActionPhase::Waiting : InputActionPhase::Disabled;
    _touch = {};
}

void InputAction::LeaveInputSystem() {
    if (_system) _system->Unregister(*this);
    _system = nullptr;
}

}  // namespace Engine
