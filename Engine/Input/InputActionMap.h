#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Input/InputAction.h"
#include "Engine/Input/InputBinding.h"

namespace Engine {

class InputSystem;

// A named group of actions and their bindings; it owns its actions.
class InputActionMap {
public:
    InputActionMap(std::string name, std::string id);
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& Name() const { return _name; }
    const std::string& Id() const { return _id; }

    // Adds an action and returns it. Null (and nothing added) when the map already has an
    // action of that name.
    InputAction* AddAction(std::unique_ptr<InputAction> action);
    // Adds a binding to the action it names (by name or id). False when no such action exists.
    bool AddBinding(const InputBinding& binding);

    const std::vector<std::unique_ptr<InputAction>>& Actions() const { return _actions; }
    const std::vector<InputBinding>& Bindings() const { return _bindings; }
    // By name or id (an id may be written in braces); null when absent.
    InputAction* FindAction(std::string_view nameOrId) const;
    bool Contains(const InputAction& action) const;

    void Enable(InputSystem& system);
    void Disable();
    // Whether any action of the map is enabled.
    bool IsEnabled() const;

private:
    std::string _name;
    std::string _id;
    std::vector<std::unique_ptr<InputAction>> _actions;
    std::vector<InputBinding> _bindings;
};

}  // namespace Engine
