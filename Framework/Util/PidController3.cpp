/*
 * Runs the PID step on a whole vector at once, keeping the last error and the error integral per
 * component under one shared set of gains.
 */
#include "Framework/Util/PidController3.h"

#include <utility>

#include "Engine/Log/Log.h"

namespace Ostrel {

PidController3::PidController3(std::shared_ptr<PidSettings> settings) : _settings(std::move(settings)) {
    if (!_settings) {
        Engine::Log::Warning("PidController3: created without settings; its gains are zero");
        // Zero gains make Update return zero while the error state still builds up, ready for a
        // later SetSettings.
        _settings = std::make_shared<PidSettings>(0.0f, 0.0f, 0.0f);
    }
}

void PidController3::Reset() {
    _state = PidState<glm::vec3>();
    _started = false;
}

void PidController3::SetSettings(std::shared_ptr<PidSettings> settings) {
    if (!settings) {
        Engine::Log::Warning("PidController3: SetSettings without settings; the current ones stay");
        return;
    }
    _settings = std::move(settings);
}

glm::vec3 PidController3::Update(const glm::vec3& x, const glm::vec3& r, float deltaTime) {
    const PidSettings& gains = *_settings;
    const glm::vec3 e = r - x;

    // The integral term uses what was accumulated before this step.
    glm::vec3 output = gains.kp * e + gains.ki * _state.eSum;
    _state.eSum += (e + _state.prevE) * 0.5f * deltaTime;
    // With kd 2 and deltaTime 0.5, an x error going from 1 to 3 adds 2 * 2 / 0.5 = 8 to the x
    // output.
    if (deltaTime > 0.0f && _started) output += (e - _state.prevE) * gains.kd / deltaTime;

    _started = true;
    _state.prevE = e;
    return output;
}

}  // namespace Ostrel
