#pragma once

#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "Framework/Util/PidControllerRotationBase.h"

namespace Ostrel {

// Turns the controlled frame about its right (X) axis so that its forward axis meets the goal
// direction; a positive turn tips forward downwards.
class PidControllerPitch : public PidControllerRotationBase {
public:
    PidControllerPitch(std::shared_ptr<PidSettings> settings, glm::quat localToNatural);
    explicit PidControllerPitch(std::shared_ptr<PidSettings> settings);

    // Towards the goal rotation's forward axis.
    glm::vec3 Update(glm::quat x, glm::quat r, float deltaTime) override;
    // Towards a forward direction given in world space.
    glm::vec3 Update(glm::quat q, glm::vec3 forwardWorld, float deltaTime);

protected:
    AxisError MeasureAxisError(const glm::vec3& goalInFrame) const override;
};

}  // namespace Ostrel
