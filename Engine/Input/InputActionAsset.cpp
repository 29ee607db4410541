/*
 * Holds the maps of one action set and answers for them as a whole. Lookups go through
 * FindActionMap and each map's own FindAction, while Enable, Disable and IsEnabled pass down to
 * the maps, which pass them to their actions. FromJson leaves the parsing to ReadInputActionAsset
 * and adds the reporting of a failure.
 */
#include "Engine/Input/InputActionAsset.h"

#include <algorithm>
#include <utility>

#include "Engine/Input/InputActionAssetReader.h"
#include "Engine/Input/InputNames.h"
#include "Engine/Log/Log.h"

namespace Engine {

InputActionAsset::InputActionAsset(std::string name) : _name(std::move(name)) {}

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view json, std::string* error) {
    std::string problem;
    std::unique_ptr<InputActionAsset> asset = ReadInputActionAsset(json, problem);
    if (!asset) {
        Log::Error("Input action description: " + problem);
        if (error) *error = problem;
    }
    return asset;
}

InputActionMap* InputActionAsset::AddMap(std::unique_ptr<InputActionMap> map) {
    // The lookup also matches ids, so a map whose name equals an existing map's id is refused too;
    // an empty name matches nothing and is let through.
    if (!map || FindActionMap(map->Name())) return nullptr;
    _maps.push_back(std::move(map));
    return _maps.back().get();
}

std::vector<InputAction*> InputActionAsset::Actions() const {
    std::vector<InputAction*> actions;
    for (const auto& map : _maps) {
        for (const auto& action : map->Actions()) actions.push_back(action.get());
    }
    return actions;
}

std::vector<InputBinding> InputActionAsset::Bindings() const {
    std::vector<InputBinding> bindings;
    for (const auto& map : _maps) bindings.insert(bindings.end(), map->Bindings().begin(), map->Bindings().end());
    return bindings;
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view nameOrId) const {
    for (const auto& map : _maps) {
        if (NamesOrIdentifies(nameOrId, map->Name(), map->Id())) return map.get();
    }
    return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view nameOrId) const {
    // The first slash splits: "Play/Fire/Alt" looks for "Fire/Alt" in map "Play". A text with a
    // slash is not tried as a bare action name.
    if (const auto slash = nameOrId.find('/'); slash != std::string_view::npos) {
        const InputActionMap* map = FindActionMap(nameOrId.substr(0, slash));
        return map ? map->FindAction(nameOrId.substr(slash + 1)) : nullptr;
    }
    for (const auto& map : _maps) {
        // When maps share an action name, the map added first wins.
        if (InputAction* action = map->FindAction(nameOrId)) return action;
    }
    return nullptr;
}

bool InputActionAsset::Contains(const InputAction& action) const {
    return std::any_of(_maps.begin(), _maps.end(), [&](const auto& map) { return map->Contains(action); });
}

void InputActionAsset::Enable(InputSystem& system) {
    for (const auto& map : _maps) map->Enable(system);
}

void InputActionAsset::Disable() {
    for (const auto& map : _maps) map->Disable();
}

bool InputActionAsset::IsEnabled() const {
    return std::any_of(_maps.begin(), _maps.end(), [](const auto& map) { return map->IsEnabled(); });
}

}  // namespace Engine
