/*
 * Turns the forward axis about up: the goal becomes a forward direction, and TurnTowards uses the
 * angle that MeasureAxisError finds in the XZ plane.
 */
#include "Framework/Util/PidControllerYaw.h"

#include <cmath>
#include <utility>

#include <glm/gtc/quaternion.hpp>

namespace Ostrel {

PidControllerYaw::PidControllerYaw(std::shared_ptr<PidSettings> settings, glm::quat localToNatural)
    : PidControllerRotationBase(std::move(settings), localToNatural, Up, "Yaw") {}

PidControllerYaw::PidControllerYaw(std::shared_ptr<PidSettings> settings)
    : PidControllerYaw(std::move(settings), glm::identity<glm::quat>()) {}

glm::vec3 PidControllerYaw::Update(glm::quat x, glm::quat r, float deltaTime) {
    return Update(x, r * Forward, deltaTime);
}

glm::vec3 PidControllerYaw::Update(glm::quat q, glm::vec3 forwardWorld, float deltaTime) {
    return TurnTowards(q, forwardWorld, deltaTime);
}

PidControllerRotationBase::AxisError PidControllerYaw::MeasureAxisError(const glm::vec3& goalInFrame) const {
    // TurnTowards has already normalised the goal or made it zero.
    const glm::vec3& v = goalInFrame;
    // A goal of (0.6, 0.8, 0) gives angle pi/2 and weight 0.6; straight up gives weight 0.
    return {std::atan2(v.x, v.z), std::sqrt(v.x * v.x + v.z * v.z)};
}

}  // namespace Ostrel
