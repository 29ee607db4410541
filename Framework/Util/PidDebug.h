#pragma once

#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Ostrel {

// The debug switch of the PID controllers, and the text form of the values they log.
class PidDebug {
public:
    // When 1, the attitude controllers write one line per update to the log.
    static int D;

    // "(x, y, z)"
    static std::string Format(const glm::vec3& v);
    // "(w, x, y, z)"
    static std::string Format(const glm::quat& q);
};

}  // namespace Ostrel
