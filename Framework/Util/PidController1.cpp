/*
 * Steps a scalar PID loop whose memory is the last error, the error integral and whether a step
 * has run.
 */
#include "Framework/Util/PidController1.h"

#include <utility>

#include "Engine/Log/Log.h"

namespace Ostrel {

PidController1::PidController1(std::shared_ptr<PidSettings> settings) : _settings(std::move(settings)) {
    if (!_settings) {
        Engine::Log::Warning("PidController1: created without settings; its gains are zero");
        // Update dereferences _settings without a check, so it must hold an object from here on.
        _settings = std::make_shared<PidSettings>(0.0f, 0.0f, 0.0f);
    }
}

void PidController1::Reset() {
    _state = PidState<float>();
    _started = false;
}

void PidController1::SetSettings(std::shared_ptr<PidSettings> settings) {
    if (!settings) {
        Engine::Log::Warning("PidController1: SetSettings without settings; the current ones stay");
        return;
    }
    _settings = std::move(settings);
}

float PidController1::Update(float x, float r, float deltaTime) {
    const PidSettings& gains = *_settings;
    const float e = r - x;

    // The integral term uses what was accumulated before this step.
    float output = gains.kp * e + gains.ki * _state.eSum;
    // Trapezoid rule: prevE 1, e 3 and deltaTime 0.5 add 1 to the sum. This must come before prevE
    // is overwritten below, as must the derivative.
    _state.eSum += (e + _state.prevE) * 0.5f * deltaTime;
    if (deltaTime > 0.0f && _started) output += (e - _state.prevE) * gains.kd / deltaTime;

    _started = true;
    _state.prevE = e;
    return output;
}

}  // namespace Ostrel
