/*
 * Writes vectors and quaternions as text with three decimals per component, so 0.1234 comes out as
 * 0.123.
 */
#include "Framework/Util/PidDebug.h"

#include <fmt/format.h>

namespace Ostrel {

std::string PidDebug::Format(const glm::vec3& v) { return fmt::format("({:.3f}, {:.3f}, {:.3f})", v.x, v.y, v.z); }

std::string PidDebug::Format(const glm::quat& q) {
    return fmt::format("({:.3f}, {:.3f}, {:.3f}, {:.3f})", q.w, q.x, q.y, q.z);
}

}  // namespace Ostrel
