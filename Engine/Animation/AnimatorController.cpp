/*
 * Resolves state names to indices by linear search and checks a controller's names and lengths.
 * DefaultStateIndex and Validate both rest on FindState, where -1 means no match. Validate goes
 * through the states, then the default state, then the parameters, and carries on after a problem,
 * so one call logs everything it finds.
 */
#include "Engine/Animation/AnimatorController.h"

#include <set>

#include "Engine/Animation/Animator.h"
#include "Engine/Log/Log.h"

namespace Engine {

// The first match wins, so a later state with the same name cannot be reached by name.
int AnimatorController::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::DefaultStateIndex() const {
    if (defaultState.empty()) return states.empty() ? -1 : 0;
    return FindState(defaultState);
}

bool AnimatorController::Validate() const {
    bool valid = true;
    auto problem = [&](const std::string& text) {
        Log::Error("Animator controller '" + name + "': " + text);
        valid = false;
    };

    if (states.empty()) problem("it has no states");
    std::set<std::string, std::less<>> stateNames;
    for (const AnimatorState& state : states) {
        if (!stateNames.insert(state.name).second) problem("the state '" + state.name + "' is defined twice");
        if (state.length < 0.0f) problem("the state '" + state.name + "' has a negative length");
        if (!state.next.empty() && FindState(state.next) < 0) {
            problem("the state '" + state.name + "' goes on to '" + state.next + "', which does not exist");
        }
    }
    if (!defaultState.empty() && FindState(defaultState) < 0) {
        problem("the default state '" + defaultState + "' does not exist");
    }

    // Parameters are addressed by the hash of their name, so two names must not share one.
    std::set<int> ids;
    // Triggers and floats share one set of ids, so a trigger and a float with the same name also
    // clash.
    auto checkParameter = [&](const std::string& parameter) {
        if (!ids.insert(Animator::StringToHash(parameter)).second) {
            problem("the parameter '" + parameter + "' is defined twice or shares its id with another");
        }
    };
    for (const AnimatorTrigger& trigger : triggers) {
        checkParameter(trigger.name);
        // Unlike an empty `next`, an empty target is not exempt: it is looked up like any other
        // name.
        if (FindState(trigger.target) < 0) {
            problem("the trigger '" + trigger.name + "' leads to '" + trigger.target + "', which does not exist");
        }
    }
    for (const AnimatorFloat& parameter : floats) checkParameter(parameter.name);
    return valid;
}

}  // namespace Engine
