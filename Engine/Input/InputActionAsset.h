#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Input/InputAction.h"
#include "Engine/Input/InputActionMap.h"
#include "Engine/Input/InputBinding.h"

namespace Engine {

class InputSystem;

// A set of action maps, usually read from a JSON action description:
//   { "name": ..., "maps": [ { "name", "id", "actions": [...], "bindings": [...] } ],
//     "controlSchemes": [ { "name", ... } ] }
// It owns its maps, which own their actions. Binding masks and device restrictions are not
// supported: every binding applies.
class InputActionAsset {
public:
    explicit InputActionAsset(std::string name);
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    // Reads an action description. Malformed text, a missing required key, a value of the wrong
    // kind or a binding naming an unknown action gives null, an error text naming the key
    // (in `error`, when given) and one error in the log.
    static std::unique_ptr<InputActionAsset> FromJson(std::string_view json, std::string* error = nullptr);

    const std::string& Name() const { return _name; }

    // Adds a map and returns it; null (and nothing added) when a map of that name exists.
    InputActionMap* AddMap(std::unique_ptr<InputActionMap> map);
    void AddControlScheme(std::string name) { _controlSchemes.push_back(std::move(name)); }

    const std::vector<std::unique_ptr<InputActionMap>>& Maps() const { return _maps; }
    const std::vector<std::string>& ControlSchemes() const { return _controlSchemes; }
    // Every action of every map, map by map.
    std::vector<InputAction*> Actions() const;
    // Every binding of every map, map by map.
    std::vector<InputBinding> Bindings() const;

    // By name or id; null when absent.
    InputActionMap* FindActionMap(std::string_view nameOrId) const;
    // By "Map/Action", or by an action's name or id in any map; null when absent.
    InputAction* FindAction(std::string_view nameOrId) const;
    bool Contains(const InputAction& action) const;

    void Enable(InputSystem& system);
    void Disable();
    // Whether any action is enabled.
    bool IsEnabled() const;

private:
    std::string _name;
    std::vector<std::unique_ptr<InputActionMap>> _maps;
    std::vector<std::string> _controlSchemes;
};

}  // namespace Engine
