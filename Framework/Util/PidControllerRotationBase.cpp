/*
 * Carries out one control step about a single axis, with the derived class supplying only the
 * error measurement. TurnTowards brings the goal direction into the controlled frame, has
 * MeasureAxisError judge it there, runs the scalar PID step on the weighted angle and turns the
 * result back into world space.
 */
#include "Framework/Util/PidControllerRotationBase.h"

#include <utility>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "Engine/Log/Log.h"
#include "Framework/Util/PidDebug.h"

namespace Ostrel {

PidControllerRotationBase::PidControllerRotationBase(std::shared_ptr<PidSettings> settings,
                                                     glm::quat localToNatural, glm::vec3 controlledAxis,
                                                     std::string axisName)
    : PidController1(std::move(settings)),
      _localToNatural(localToNatural),
      _controlledAxis(controlledAxis),
      _axisName(std::move(axisName)) {}

float PidControllerRotationBase::NormalizeRadian(float x) {
    const float pi = glm::pi<float>();
    if (x < -pi) return x + 2.0f * pi;
    if (x > pi) return x - 2.0f * pi;
    return x;
}

glm::vec3 PidControllerRotationBase::NormalizedOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    // The threshold avoids dividing by a vanishing length; MeasureAxisError then receives a zero
    // vector and has to cope with it.
    return length <= 1e-5f ? glm::vec3(0.0f) : v / length;
}

glm::vec3 PidControllerRotationBase::TurnTowards(const glm::quat& q, const glm::vec3& goalWorld,
                                                 float deltaTime) {
    // This is the inverse of q * inverse(_localToNatural), so it takes world directions into the
    // controlled frame.
    const glm::quat worldToFrame = _localToNatural * glm::inverse(q);
    const glm::quat controlledFrame = glm::inverse(worldToFrame);

    const glm::vec3 goalInFrame = worldToFrame * NormalizedOrZero(goalWorld);
    AxisError error = MeasureAxisError(goalInFrame);
    error.angle = NormalizeRadian(error.angle);

    // The class name is needed because the quaternion Update declared in this class hides the
    // scalar one.
    const float output = PidController1::Update(0.0f, error.weight * error.angle, deltaTime);
    if (logSteps) LogStep(controlledFrame, goalWorld, output, error);
    // The axis is local to the frame, so the scaled turn is rotated out to world space.
    return controlledFrame * (_controlledAxis * output);
}

void PidControllerRotationBase::LogStep(const glm::quat& controlledFrame, const glm::vec3& goalWorld,
                                        float output, const AxisError& error) const {
    // Runs after the step, so PrevError and ErrorSum show the state that step left behind.
    Engine::Log::Message(fmt::format("{}: CZ={} CY={} GZ={} F={} M={} R={} E={} ES={}", _axisName,
                                     PidDebug::Format(controlledFrame * Forward),
                                     PidDebug::Format(controlledFrame * Up), PidDebug::Format(goalWorld),
                                     output, error.weight, error.angle, PrevError(), ErrorSum()));
}

}  // namespace Ostrel
