/*
 * Turns JSON text into a filled asset in two stages: the text is parsed into a tree, then
 * DescriptionReader walks the tree from the root through maps to actions and bindings, adding each
 * piece to its owner as it goes. Each level passes down its path so that a problem can name the
 * exact key. The first problem stops the walk by false or null returns, and the partly built asset
 * is discarded.
 */
#include "Engine/Input/InputActionAssetReader.h"

#include <nlohmann/json.hpp>

#include "Engine/Input/InputActionAsset.h"
#include "Engine/Storage/Json.h"

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

// Reads one description, keeping the first problem met. Keys are named by their path in the
// description, like "maps[0].bindings[2].action".
class DescriptionReader {
public:
    // Null on failure, with the reason in Problem(). A reader serves one description, because the
    // recorded problem is never cleared.
    std::unique_ptr<InputActionAsset> ReadAsset(const Json& root);
    const std::string& Problem() const { return _problem; }

private:
    bool ReadMap(const Json& object, const std::string& where, InputActionAsset& asset);
    bool ReadAction(const Json& object, const std::string& where, InputActionMap& map);
    bool ReadBinding(const Json& object, const std::string& where, InputActionMap& map);
    bool ReadControlScheme(const Json& object, const std::string& where, InputActionAsset& asset);

    // Each gives false on a problem. A key that is absent and not required leaves `out` as is.
    bool ReadString(const Json& object, const char* key, const std::string& where, bool required, std::string& out);
    bool ReadBool(const Json& object, const char* key, const std::string& where, bool& out);
    // Null when absent (a problem only if required) or not an array (always a problem).
    const Json* FindArray(const Json& object, const char* key, const std::string& where, bool required);
    bool ExpectObject(const Json& value, const std::string& where);

    // Returns false so that a caller can record the problem and leave in one statement. Later
    // problems are dropped, since they may merely follow from the first.
    bool Fail(std::string problem) {
        if (_problem.empty()) _problem = std::move(problem);
        return false;
    }

    // Empty means nothing has failed so far; ReadAsset and ReadMap test this after optional lists.
    std::string _problem;
};

// "maps[0]" and "name" give "maps[0].name"; at the root, where the path is empty, the result is
// just "name".
std::string KeyPath(const std::string& where, const char* key) { return where.empty() ? key : where + "." + key; }

// "maps[0]", "bindings" and 2 give "maps[0].bindings[2]".
std::string ItemPath(const std::string& where, const char* key, std::size_t index) {
    return KeyPath(where, key) + "[" + std::to_string(index) + "]";
}

std::unique_ptr<InputActionAsset> DescriptionReader::ReadAsset(const Json& root) {
    if (!ExpectObject(root, "")) return nullptr;
    std::string name;
    if (!ReadString(root, "name", "", false, name)) return nullptr;
    // Owned locally until the end, so each early return below also frees the maps and actions
    // added so far.
    auto asset = std::make_unique<InputActionAsset>(name);

    const Json* maps = FindArray(root, "maps", "", true);
    if (!maps) return nullptr;
    for (std::size_t i = 0; i < maps->size(); ++i) {
        if (!ReadMap((*maps)[i], ItemPath("", "maps", i), *asset)) return nullptr;
    }

    if (const Json* schemes = FindArray(root, "controlSchemes", "", false)) {
        for (std::size_t i = 0; i < schemes->size(); ++i) {
            if (!ReadControlScheme((*schemes)[i], ItemPath("", "controlSchemes", i), *asset)) return nullptr;
        }
    }
    // FindArray gives null both for an absent "controlSchemes" and for one that is not a list.
    // Only the recorded problem tells them apart; without this test the second case would pass as
    // success.
    if (!_problem.empty()) return nullptr;
    return asset;
}

bool DescriptionReader::ReadMap(const Json& object, const std::string& where, InputActionAsset& asset) {
    if (!ExpectObject(object, where)) return false;
    std::string name;
    std::string id;
    if (!ReadString(object, "name", where, true, name) || !ReadString(object, "id", where, false, id)) return false;

    // The map joins the asset before its contents are read, so a repeated name is reported ahead
    // of anything inside the map. The asset owns it from here, and the pointer stays good while
    // the map is filled.
    InputActionMap* map = asset.AddMap(std::make_unique<InputActionMap>(name, id));
    if (!map) return Fail("key '" + KeyPath(where, "name") + "' repeats the map name '" + name + "'");

    // Actions must be read before bindings, because adding a binding looks up its action in this
    // map. The order of the two keys in the text therefore does not matter.
    if (const Json* actions = FindArray(object, "actions", where, false)) {
        for (std::size_t i = 0; i < actions->size(); ++i) {
            if (!ReadAction((*actions)[i], ItemPath(where, "actions", i), *map)) return false;
        }
    }
    if (const Json* bindings = FindArray(object, "bindings", where, false)) {
        for (std::size_t i = 0; i < bindings->size(); ++i) {
            if (!ReadBinding((*bindings)[i], ItemPath(where, "bindings", i), *map)) return false;
        }
    }
    // Catches an "actions" or "bindings" that is present but not a list. With a malformed
    // "actions" the bindings are still read and may fail as naming unknown actions, but the
    // recorded problem remains the one about "actions".
    return _problem.empty();
}

bool DescriptionReader::ReadAction(const Json& object, const std::string& where, InputActionMap& map) {
    if (!ExpectObject(object, where)) return false;
    std::string name;
    std::string typeName;
    std::string id;
    std::string expectedControlType;
    std::string processors;
    std::string interactions;
    bool initialStateCheck = false;
    // The chain stops at the first failure, so its order decides which key is reported when
    // several are wrong. Optional keys that are absent leave the defaults above.
    if (!ReadString(object, "name", where, true, name) || !ReadString(object, "type", where, true, typeName) ||
        !ReadString(object, "id", where, false, id) ||
        !ReadString(object, "expectedControlType", where, false, expectedControlType) ||
        !ReadString(object, "processors", where, false, processors) ||
        !ReadString(object, "interactions", where, false, interactions) ||
        !ReadBool(object, "initialStateCheck", where, initialStateCheck)) {
        return false;
    }
    // The match is exact, including case: "Button" is accepted, "button" is not.
    const std::optional<InputActionType> type = ParseInputActionType(typeName);
    if (!type) return Fail("key '" + KeyPath(where, "type") + "' has the unknown action type '" + typeName + "'");

    auto action = std::make_unique<InputAction>(name, *type);
    action->SetId(id);
    action->SetExpectedControlType(expectedControlType);
    action->SetProcessors(processors);
    action->SetInteractions(interactions);
    action->SetInitialStateCheck(initialStateCheck);
    // Ownership moves into the call, and a refused action is destroyed there, so the message uses
    // the local name and not the action's.
    if (!map.AddAction(std::move(action))) {
        return Fail("key '" + KeyPath(where, "name") + "' repeats the action name '" + name + "'");
    }
    return true;
}

// Only the named action can make a well-formed binding fail. An unknown control path is accepted,
// leaving the binding unresolved on its action.
bool DescriptionReader::ReadBinding(const Json& object, const std::string& where, InputActionMap& map) {
    if (!ExpectObject(object, where)) return false;
    InputBinding binding;
    if (!ReadString(object, "path", where, true, binding.path) ||
        !ReadString(object, "action", where, true, binding.action) ||
        !ReadString(object, "name", where, false, binding.name) || !ReadString(object, "id", where, false, binding.id) ||
        !ReadString(object, "interactions", where, false, binding.interactions) ||
        !ReadString(object, "processors", where, false, binding.processors) ||
        !ReadString(object, "groups", where, false, binding.groups) ||
        !ReadBool(object, "isComposite", where, binding.isComposite) ||
        !ReadBool(object, "isPartOfComposite", where, binding.isPartOfComposite)) {
        return false;
    }
    if (!map.AddBinding(binding)) {
        return Fail("key '" + KeyPath(where, "action") + "' names the unknown action '" + binding.action + "'");
    }
    return true;
}

// Only the scheme's name is kept; its other keys are neither read nor checked, and repeated names
// are allowed.
bool DescriptionReader::ReadControlScheme(const Json& object, const std::string& where, InputActionAsset& asset) {
    if (!ExpectObject(object, where)) return false;
    std::string name;
    if (!ReadString(object, "name", where, true, name)) return false;
    asset.AddControlScheme(name);
    return true;
}

bool DescriptionReader::ReadString(const Json& object, const char* key, const std::string& where, bool required,
                                   std::string& out) {
    const auto found = object.find(key);
    // Absent is not the same as null: an optional key written as null is found here and then fails
    // the string test below.
    if (found == object.end()) return required ? Fail("missing key '" + KeyPath(where, key) + "'") : true;
    if (!found->is_string()) return Fail("key '" + KeyPath(where, key) + "' should be a string");
    out = found->get<std::string>();
    return true;
}

bool DescriptionReader::ReadBool(const Json& object, const char* key, const std::string& where, bool& out) {
    const auto found = object.find(key);
    if (found == object.end()) return true;
    // No conversion is made, so 1 or "true" is a problem.
    if (!found->is_boolean()) return Fail("key '" + KeyPath(where, key) + "' should be true or false");
    out = found->get<bool>();
    return true;
}

// The result points into the parsed tree, so it is valid only as long as that tree is.
const Json* DescriptionReader::FindArray(const Json& object, const char* key, const std::string& where, bool required) {
    const auto found = object.find(key);
    if (found == object.end()) {
        if (required) Fail("missing key '" + KeyPath(where, key) + "'");
        return nullptr;
    }
    if (!found->is_array()) {
        Fail("key '" + KeyPath(where, key) + "' should be a list");
        return nullptr;
    }
    return &*found;
}

// Run before any key is looked up, so that a value of the wrong kind is reported as such and not
// as a missing key. An empty path stands for the root.
bool DescriptionReader::ExpectObject(const Json& value, const std::string& where) {
    if (value.is_object()) return true;
    return Fail(where.empty() ? std::string("the description is not a JSON object") : "'" + where + "' should be an object");
}

}  // namespace

std::unique_ptr<InputActionAsset> ReadInputActionAsset(std::string_view json, std::string& error) {
    // The library throws more than parse_error (a number beyond a double's range is an
    // out_of_range error), and the reader must not let any of it out.
    std::string parseError;
    const std::optional<Json> parsed = ParseJson(json, &parseError);
    if (!parsed) {
        error = "malformed JSON at " + parseError;
        return nullptr;
    }
    const Json& root = *parsed;
    // Past the parse nothing throws: every value's type is checked before it is taken.
    DescriptionReader reader;
    std::unique_ptr<InputActionAsset> asset = reader.ReadAsset(root);
    // The text is copied out because the reader ends with this function. On success `error` is
    // left untouched.
    if (!asset) error = reader.Problem();
    return asset;
}

}  // namespace Engine
