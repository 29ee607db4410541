#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "Framework/Util/IPidController.h"

namespace Ostrel {

// A PID controller over a 3D vector: the scalar step on each component, with the same gains.
class PidController3 : public IPidController<glm::vec3> {
public:
    // Without settings (a null pointer) the controller runs with zero gains and says so.
    explicit PidController3(std::shared_ptr<PidSettings> settings);

    PidState<glm::vec3> State() const override { return _state; }
    glm::vec3 ErrorSum() const override { return _state.eSum; }
    glm::vec3 PrevError() const override { return _state.prevE; }
    void Restore(const PidState<glm::vec3>& state) override { _state = state; }
    void Reset() override;
    void SetSettings(std::shared_ptr<PidSettings> settings) override;

    // One step with the measured value x and the goal r. The first step after construction or
    // Reset has no derivative term; nor has a step with deltaTime 0.
    glm::vec3 Update(const glm::vec3& x, const glm::vec3& r, float deltaTime);

private:
    PidState<glm::vec3> _state;
    std::shared_ptr<PidSettings> _settings;
    bool _started = false;
};

}  // namespace Ostrel
