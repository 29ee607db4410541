#pragma once

#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "Framework/Util/PidControllerRotationBase.h"

namespace Ostrel {

// Turns the controlled frame about its forward (Z) axis so that its up axis meets the goal
// direction; a positive turn tips up towards left.
class PidControllerRoll : public PidControllerRotationBase {
public:
    PidControllerRoll(std::shared_ptr<PidSettings> settings, glm::quat localToNatural);
    explicit PidControllerRoll(std::shared_ptr<PidSettings> settings);

    // Towards the goal rotation's up axis.
    glm::vec3 Update(glm::quat x, glm::quat r, float deltaTime) override;
    // Towards a up direction given in world space.
    glm::vec3 Update(glm::quat q, glm::vec3 upWorld, float deltaTime);

protected:
    AxisError MeasureAxisError(const glm::vec3& goalInFrame) const override;
};

}  // namespace Ostrel
