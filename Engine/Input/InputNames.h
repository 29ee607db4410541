#pragma once

#include <string_view>

namespace Engine {

// Names of actions, maps and control paths match without regard to case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// Whether a name or id written by a caller names something with the given name and id.
// Ids match with or without surrounding braces.
bool NamesOrIdentifies(std::string_view nameOrId, std::string_view name, std::string_view id);

}  // namespace Engine
