#pragma once

#include <string>

namespace Engine {

// One binding of an action to a control, as an action description writes it. The input system
// reads `path` and `action`; the other fields are kept as written.
struct InputBinding {
    std::string name;
    std::string id;
    std::string path;
    std::string interactions;
    std::string processors;
    std::string groups;
    // Name (or id) of the action in the same map.
    std::string action;
    bool isComposite = false;
    bool isPartOfComposite = false;
};

}  // namespace Engine
