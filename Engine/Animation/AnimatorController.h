#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// One state of an animator controller: a clip of a given length that either loops or, once it
// has played to its end, hands over to the state named in `next` (it stays on its last frame
// when `next` is empty).
struct AnimatorState {
    std::string name;
    float length = 1.0f;  // seconds
    bool loops = false;
    std::string next;
};

// A trigger parameter: setting it moves the animator, from whatever state it is in, to `target`
// (restarting `target` when it is already there).
struct AnimatorTrigger {
    std::string name;
    std::string target;
};

// A float parameter that game code sets and reads; it starts at `defaultValue`.
struct AnimatorFloat {
    std::string name;
    float defaultValue = 0.0f;
};

// The data an Animator plays: its states, the state it starts in, and its parameters. It is
// plain data, built once and shared (read-only) by every animator that uses it.
struct AnimatorController {
    std::string name;
    std::vector<AnimatorState> states;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorTrigger> triggers;
    std::vector<AnimatorFloat> floats;

    // Index of the named state, or -1.
    int FindState(std::string_view stateName) const;
    // Index of the state the animator starts in, or -1 when there is none.
    int DefaultStateIndex() const;
    // Checks that every name used refers to a state, that names are unique and lengths are not
    // negative. Each problem is written to the log as an error; false when there was any.
    bool Validate() const;
};

}  // namespace Engine
