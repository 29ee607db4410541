/*
 * Changes process-wide environment variables, saving the earlier value before each change and
 * replaying the saved values on destruction.
 */
#include "tests/Support/ScopedEnvironment.h"

#include <cstdlib>

namespace Testing {

ScopedEnvironment::~ScopedEnvironment() {
    // Newest first, so a variable changed twice ends with its original value.
    for (auto saved = _saved.rbegin(); saved != _saved.rend(); ++saved) {
        // No value means the variable was unset, which differs from one set to an empty string.
        if (saved->value) {
            ::setenv(saved->name.c_str(), saved->value->c_str(), 1);
        } else {
            ::unsetenv(saved->name.c_str());
        }
    }
}

void ScopedEnvironment::Set(const std::string& name, const std::string& value) {
    Remember(name);
    ::setenv(name.c_str(), value.c_str(), 1);
}

void ScopedEnvironment::Unset(const std::string& name) {
    Remember(name);
    ::unsetenv(name.c_str());
}

void ScopedEnvironment::Remember(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    // Copies the text, since a later setenv or unsetenv may invalidate getenv's pointer.
    _saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
}

}  // namespace Testing
