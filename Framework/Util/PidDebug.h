#pragma once

#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Ostrel {

// The text form of the values the PID controllers log when their logSteps switch is on.
class PidDebug {
public:
    // "(x, y, z)"
    static std::string Format(const glm::vec3& v);
    // "(w, x, y, z)"
    static std::string Format(const glm::quat& q);
};

}  // namespace Ostrel
