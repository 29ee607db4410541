/*
 * Steers an orientation by reducing the remaining rotation to a rotation vector and stepping a
 * PidController3 on it. That inner controller holds all the error state, so settings changes are
 * simply passed on to it.
 */
#include "Framework/Util/PidControllerRotation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "Engine/Log/Log.h"
#include "Framework/Util/PidDebug.h"

namespace Ostrel {

PidControllerRotation::PidControllerRotation(std::shared_ptr<PidSettings> settings, glm::quat localToNatural)
    : _localToNatural(localToNatural), _errorController(std::move(settings)) {}

PidControllerRotation::PidControllerRotation(std::shared_ptr<PidSettings> settings)
    : PidControllerRotation(std::move(settings), glm::identity<glm::quat>()) {}

void PidControllerRotation::SetSettings(std::shared_ptr<PidSettings> settings) {
    _errorController.SetSettings(std::move(settings));
}

glm::vec3 PidControllerRotation::Update(glm::quat x, glm::quat r, float deltaTime, float updateRatio) {
    // The rotation that, applied after x, gives r * _localToNatural; it is the identity once x has
    // arrived there.
    const glm::quat remaining = r * _localToNatural * glm::inverse(x);
    const glm::vec3 e = Log(remaining) * updateRatio;

    const glm::vec3 previousError = _errorController.PrevError();
    // With the measured value at zero, the goal passed in is the error itself.
    const glm::vec3 output = _errorController.Update(glm::vec3(0.0f), e, deltaTime);

    if (logSteps) {
        Engine::Log::Message(fmt::format("T:{} E:{} -> {} X:{} R:{} D:{}", PidDebug::Format(output),
                                         PidDebug::Format(previousError), PidDebug::Format(e),
                                         PidDebug::Format(x), PidDebug::Format(r), PidDebug::Format(remaining)));
    }
    return output;
}

glm::vec3 PidControllerRotation::Log(glm::quat q) {
    const glm::vec3 v(q.x, q.y, q.z);
    const float lengthSquared = glm::dot(v, v);
    // No rotation means no axis, and the division below would be by zero.
    if (lengthSquared == 0.0f) return glm::vec3(0.0f);

    // Rounding can push w of a unit quaternion just past 1, where acos has no value.
    float angle = 2.0f * std::acos(std::clamp(q.w, -1.0f, 1.0f));
    // Takes the shorter way round: w = -0.5 gives an angle of about 4.19, which becomes -2.09, a
    // smaller turn the opposite way about the same axis.
    if (angle >= glm::pi<float>()) angle -= 2.0f * glm::pi<float>();
    return v * (angle / std::sqrt(lengthSquared));
}

}  // namespace Ostrel
