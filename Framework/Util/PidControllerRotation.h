#pragma once

#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "Framework/Util/IPidController.h"
#include "Framework/Util/PidController3.h"

namespace Ostrel {

// A PID controller for a whole orientation: its error is the remaining rotation from the
// current to the goal orientation, as a rotation vector (axis times angle, in world space), and
// its output is a turn of the same kind, to be used as a torque or an angular velocity.
class PidControllerRotation : public IPidController<glm::vec3> {
public:
    // The debug switch: each update writes one line to the log (PidDebug gives the values' form).
    bool logSteps = false;

    PidControllerRotation(std::shared_ptr<PidSettings> settings, glm::quat localToNatural);
    explicit PidControllerRotation(std::shared_ptr<PidSettings> settings);

    PidState<glm::vec3> State() const override { return _errorController.State(); }
    glm::vec3 ErrorSum() const override { return _errorController.ErrorSum(); }
    glm::vec3 PrevError() const override { return _errorController.PrevError(); }
    void Restore(const PidState<glm::vec3>& state) override { _errorController.Restore(state); }
    void Reset() override { _errorController.Reset(); }
    void SetSettings(std::shared_ptr<PidSettings> settings) override;

    // One step from the current rotation x towards the goal rotation r; updateRatio is the share
    // of the remaining rotation that this step should correct.
    glm::vec3 Update(glm::quat x, glm::quat r, float deltaTime, float updateRatio);

    // The rotation vector of a unit quaternion: its axis times its angle in radians, the angle
    // in [-pi, pi), so q and -q give the same vector.
    static glm::vec3 Log(glm::quat q);

private:
    glm::quat _localToNatural;
    // Holds the gains, the error state and whether a step has been taken.
    PidController3 _errorController;
};

}  // namespace Ostrel
