/*
 * Supplies the pitch axis and its measurement to the shared one-axis step: both Update forms end
 * in TurnTowards, which calls back MeasureAxisError with the goal seen in the controlled frame.
 */
#include "Framework/Util/PidControllerPitch.h"

#include <cmath>
#include <utility>

#include <glm/gtc/quaternion.hpp>

namespace Ostrel {

PidControllerPitch::PidControllerPitch(std::shared_ptr<PidSettings> settings, glm::quat localToNatural)
    : PidControllerRotationBase(std::move(settings), localToNatural, Right, "Pitch") {}

PidControllerPitch::PidControllerPitch(std::shared_ptr<PidSettings> settings)
    : PidControllerPitch(std::move(settings), glm::identity<glm::quat>()) {}

glm::vec3 PidControllerPitch::Update(glm::quat x, glm::quat r, float deltaTime) {
    return Update(x, r * Forward, deltaTime);
}

glm::vec3 PidControllerPitch::Update(glm::quat q, glm::vec3 forwardWorld, float deltaTime) {
    return TurnTowards(q, forwardWorld, deltaTime);
}

PidControllerRotationBase::AxisError PidControllerPitch::MeasureAxisError(const glm::vec3& goalInFrame) const {
    const glm::vec3 v = NormalizedOrZero(goalInFrame);
    // A goal of (0.8, -0.6, 0) gives angle pi/2 and weight 0.6; one along X gives weight 0 and so
    // no error.
    return {std::atan2(-v.y, v.z), std::sqrt(v.y * v.y + v.z * v.z)};
}

}  // namespace Ostrel
