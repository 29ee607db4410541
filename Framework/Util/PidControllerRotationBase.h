#pragma once

#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "Framework/Util/PidController1.h"

namespace Ostrel {

// A controller for the turn about one axis of an object's controlled frame: it measures how far
// the goal lies around that axis and returns a corrective turn about it, in world space (to be
// used as a torque or an angular velocity). The controlled frame is the object's rotation
// without localToNatural: C = q * inverse(localToNatural).
class PidControllerRotationBase : public PidController1 {
public:
    // The debug switch: each update writes one line to the log, headed by the axis's name.
    bool logSteps = false;

    // One step from the current rotation x towards the goal rotation r.
    virtual glm::vec3 Update(glm::quat x, glm::quat r, float deltaTime) = 0;

    // Brings an angle from (-3 pi, 3 pi) into [-pi, pi].
    static float NormalizeRadian(float x);

protected:
    // Where the goal lies around the controlled axis: the angle to turn (radians) and a weight
    // that fades the turn out as the goal comes near the axis itself.
    struct AxisError {
        float angle = 0.0f;
        float weight = 0.0f;
    };

    // controlledAxis is the local axis of the turn; axisName starts the debug line.
    PidControllerRotationBase(std::shared_ptr<PidSettings> settings, glm::quat localToNatural,
                              glm::vec3 controlledAxis, std::string axisName);

    // goalInFrame is the goal direction, normalised, seen from the controlled frame.
    virtual AxisError MeasureAxisError(const glm::vec3& goalInFrame) const = 0;

    // One step from the current rotation q towards the goal direction, given in world space.
    glm::vec3 TurnTowards(const glm::quat& q, const glm::vec3& goalWorld, float deltaTime);

    // v divided by its length; zero when the length is 1e-5 or less.
    static glm::vec3 NormalizedOrZero(const glm::vec3& v);

    static constexpr glm::vec3 Right{1.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 Up{0.0f, 1.0f, 0.0f};
    static constexpr glm::vec3 Forward{0.0f, 0.0f, 1.0f};

private:
    void LogStep(const glm::quat& controlledFrame, const glm::vec3& goalWorld, float output,
                 const AxisError& error) const;

    glm::quat _localToNatural;
    glm::vec3 _controlledAxis;
    std::string _axisName;
};

}  // namespace Ostrel
