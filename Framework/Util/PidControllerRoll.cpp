/*
 * Steers the up axis by turning about forward: a goal rotation is reduced to its up direction, and
 * TurnTowards then has MeasureAxisError read the angle in the XY plane.
 */
#include "Framework/Util/PidControllerRoll.h"

#include <cmath>
#include <utility>

#include <glm/gtc/quaternion.hpp>

namespace Ostrel {

PidControllerRoll::PidControllerRoll(std::shared_ptr<PidSettings> settings, glm::quat localToNatural)
    : PidControllerRotationBase(std::move(settings), localToNatural, Forward, "Roll") {}

PidControllerRoll::PidControllerRoll(std::shared_ptr<PidSettings> settings)
    : PidControllerRoll(std::move(settings), glm::identity<glm::quat>()) {}

glm::vec3 PidControllerRoll::Update(glm::quat x, glm::quat r, float deltaTime) {
    return Update(x, r * Up, deltaTime);
}

glm::vec3 PidControllerRoll::Update(glm::quat q, glm::vec3 upWorld, float deltaTime) {
    return TurnTowards(q, upWorld, deltaTime);
}

PidControllerRotationBase::AxisError PidControllerRoll::MeasureAxisError(const glm::vec3& goalInFrame) const {
    const glm::vec3 v = NormalizedOrZero(goalInFrame);
    // A goal of (-0.6, 0, 0.8) gives angle pi/2 and weight 0.6; one along Z leaves roll undefined,
    // and weight 0 cancels it.
    return {std::atan2(-v.x, v.y), std::sqrt(v.x * v.x + v.y * v.y)};
}

}  // namespace Ostrel
