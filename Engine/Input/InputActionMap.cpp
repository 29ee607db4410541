/*
 * Keeps a group of actions with the bindings that feed them. AddBinding needs its action to be
 * present already, so actions are added before the bindings that name them.
 */
#include "Engine/Input/InputActionMap.h"

#include <algorithm>
#include <utility>

#include "Engine/Input/InputNames.h"

namespace Engine {

InputActionMap::InputActionMap(std::string name, std::string id) : _name(std::move(name)), _id(std::move(id)) {}

InputAction* InputActionMap::AddAction(std::unique_ptr<InputAction> action) {
    if (!action) return nullptr;
    // Compares names but not ids; where two actions share an id, FindAction returns the earlier
    // one.
    const bool taken = std::any_of(_actions.begin(), _actions.end(), [&](const auto& existing) {
        return EqualsIgnoringCase(existing->Name(), action->Name());
    });
    if (taken) return nullptr;
    _actions.push_back(std::move(action));
    return _actions.back().get();
}

bool InputActionMap::AddBinding(const InputBinding& binding) {
    InputAction* action = FindAction(binding.action);
    if (!action) return false;
    // The action resolves the control path; an unknown path is still stored in both places and
    // counts as added.
    action->AddBinding(binding);
    _bindings.push_back(binding);
    return true;
}

InputAction* InputActionMap::FindAction(std::string_view nameOrId) const {
    for (const auto& action : _actions) {
        if (NamesOrIdentifies(nameOrId, action->Name(), action->Id())) return action.get();
    }
    return nullptr;
}

bool InputActionMap::Contains(const InputAction& action) const {
    return std::any_of(_actions.begin(), _actions.end(), [&](const auto& own) { return own.get() == &action; });
}

void InputActionMap::Enable(InputSystem& system) {
    for (const auto& action : _actions) action->Enable(system);
}

void InputActionMap::Disable() {
    // This may run canceled handlers at once, so they must not add actions to this map while the
    // loop walks the list.
    for (const auto& action : _actions) action->Disable();
}

bool InputActionMap::IsEnabled() const {
    return std::any_of(_actions.begin(), _actions.end(), [](const auto& action) { return action->IsEnabled(); });
}

}  // namespace Engine
