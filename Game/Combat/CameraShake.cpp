#include "Game/Combat/CameraShake.h"

#include <cmath>

#include "Engine/Camera/Camera.h"
#include "Engine/Core/GameObject.h"
#include "Game/Combat/ShakeOffsets.h"
#include "Game/Util/EaseUtil.h"
#include "Game/Util/GameUtil.h"

namespace Game::Util {

Engine::Routine CameraShake::CoShakeCamera(const Engine::World& world, ShakeParameter param) {
    Engine::Camera* camera = Engine::Camera::Main(world);
    if (!camera) co_return;
    co_await CoShakeCamera(*camera, param);
}

Engine::Routine CameraShake::CoShakeCamera(Engine::Camera& target, ShakeParameter param) {
    // The shake's offset rides on the camera's rest position with those of the other shakes
    // running on it, so shakes in quick succession add up and the camera still comes back.
    ShakeOffsets::Shake shake(ShakeOffsets::Of(target.GetTransform()));
    co_await GameUtil::IterateForDuration(
        [&shake, param](float t) {
            const float s = EaseUtil::Lerp(param.strength, 0.0f, t, param.strengthEase);
            const float w = EaseUtil::LerpWave(-1.0f, 1.0f, t, EaseWave::LinearWave,
                                               static_cast<float>(param.waveCount), 0.25f);
            const float a = glm::radians(EaseUtil::Lerp(0.0f, 90.0f, t, EaseType::Linear));
            shake.SetOffset(glm::vec3(std::cos(a) * s * w, std::sin(a) * s * w, 0.0f));
        },
        param.duration);
    shake.End();
}

}  // namespace Game::Util
