#pragma once

#include <memory>

#include "Framework/Util/IPidController.h"

namespace Ostrel {

// A PID controller over one value: each step turns the error between the goal and the measured
// value into a control output.
class PidController1 : public IPidController<float> {
public:
    // Without settings (a null pointer) the controller runs with zero gains and says so.
    explicit PidController1(std::shared_ptr<PidSettings> settings);

    PidState<float> State() const override { return _state; }
    float ErrorSum() const override { return _state.eSum; }
    float PrevError() const override { return _state.prevE; }
    void Restore(const PidState<float>& state) override { _state = state; }
    void Reset() override;
    void SetSettings(std::shared_ptr<PidSettings> settings) override;

    // One step with the measured value x and the goal r. The first step after construction or
    // Reset has no derivative term; nor has a step with deltaTime 0.
    float Update(float x, float r, float deltaTime);

private:
    PidState<float> _state;
    std::shared_ptr<PidSettings> _settings;
    bool _started = false;
};

}  // namespace Ostrel
