#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Testing {

// Sets or unsets environment variables for the lifetime of a test and puts back what was there
// before when it goes away.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment();

    void Set(const std::string& name, const std::string& value);
    void Unset(const std::string& name);

private:
    struct Saved {
        std::string name;
        std::optional<std::string> value;
    };
    void Remember(const std::string& name);

    std::vector<Saved> _saved;
};

}  // namespace Testing
