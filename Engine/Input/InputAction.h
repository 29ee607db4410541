#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/Input/InputActionContext.h"
#include "Engine/Input/InputActionPhase.h"
#include "Engine/Input/InputActionType.h"
#include "Engine/Input/InputBinding.h"
#include "Engine/Input/InputControl.h"
#include "Engine/Input/TouchState.h"
#include "Engine/Reactive/Subject.h"

namespace Engine {

class InputSystem;

// Something the player does, bound to one or more controls. Disabled at first; once enabled it
// follows its controls on the current input system and reports through Started, Performed and
// Canceled. For a value action on the primary touch that is exactly one callback per change of
// the touch: Started and Performed for the first change to a touch in progress, Performed for
// every further change, and for the finger lifting a Performed carrying the ended state
// followed by Canceled.
//
// Handlers may add and remove handlers and enable, disable or reset any action (this one
// included) from inside a callback; a callback that changes this action ends the report it
// interrupted. An action may outlive the input system it follows: it then simply hears nothing.
class InputAction {
public:
    InputAction(std::string name, InputActionType type);
    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& Name() const { return _name; }
    const std::string& Id() const { return _id; }
    InputActionType Type() const { return _type; }
    const std::string& ExpectedControlType() const { return _expectedControlType; }
    const std::string& Interactions() const { return _interactions; }
    const std::string& Processors() const { return _processors; }
    // When on, enabling the action while its control is already actuated starts it at the next
    // input update instead of waiting for the control's next change.
    bool InitialStateCheck() const { return _initialStateCheck; }

    void SetId(std::string id) { _id = std::move(id); }
    void SetExpectedControlType(std::string controlType) { _expectedControlType = std::move(controlType); }
    // Interactions and processors are kept as written but not applied; a non-empty one is
    // logged as a warning.
    void SetInteractions(std::string interactions);
    void SetProcessors(std::string processors);
    void SetInitialStateCheck(bool check) { _initialStateCheck = check; }

    // Adds a binding and resolves its path. An unknown path (or a composite binding, which this
    // input system does not have) is logged as a warning and leaves the binding unresolved.
    void AddBinding(const InputBinding& binding);
    const std::vector<InputBinding>& Bindings() const { return _bindings; }
    bool IsBindingResolved(std::size_t index) const;

    InputActionPhase Phase() const { return _phase; }
    bool IsEnabled() const { return _enabled; }
    // Started or Performed: the action is following an actuated control.
    bool IsInProgress() const;

    Observable<InputActionContext>& Started() { return _started; }
    Observable<InputActionContext>& Performed() { return _performed; }
    Observable<InputActionContext>& Canceled() { return _canceled; }

    // Starts following the controls on the input system (a world's).
    void Enable(InputSystem& system);
    // Stops following them; an action in progress reports Canceled first.
    void Disable();
    // Drops what the action is following: Canceled if in progress, then Waiting. The control's
    // next change starts the action afresh.
    void Reset();

    // The value the action is following; a default state (phase None) while it is not in
    // progress.
    const TouchState& ReadTouch() const { return _touch; }
    glm::vec2 ReadVector2() const { return _touch.position; }

private:
    friend class InputSystem;

    // Called by the input system the action is registered with.
    void OnPrimaryTouchChanged(const TouchState& before, const TouchState& after);
    void OnUpdateStarted(const TouchState& current);
    void OnInputSystemDestroyed() { _system = nullptr; }

    bool HasResolvedBinding() const;
    // One change of the control the action follows.
    void Follow(const TouchState& touch);
    // Sends one phase to its handlers. Says whether the report may go on: false when a
    // handler changed this action (or destroyed it) meanwhile.
    bool Report(InputActionPhase phase);
    void ComeToRest();
    void LeaveInputSystem();

    std::string _name;
    std::string _id;
    InputActionType _type;
    std::string _expectedControlType;
    std::string _interactions;
    std::string _processors;
    bool _initialStateCheck = false;
    std::vector<InputBinding> _bindings;
    std::vector<std::optional<InputControl>> _controls;  // one per binding

    InputSystem* _system = nullptr;
    bool _enabled = false;
    bool _initialCheckPending = false;
    InputActionPhase _phase = InputActionPhase::Disabled;
    TouchState _touch;
    // Counts every change of the action, so that a report can tell it was interrupted.
    std::uint64_t _changeCount = 0;
    // Expires with the action, so that a report can tell a handler destroyed it.
    std::shared_ptr<bool> _lifetime = std::make_shared<bool>(true);

    Subject<InputActionContext> _started;
    Subject<InputActionContext> _performed;
    Subject<InputActionContext> _canceled;
};

}  // namespace Engine
