/*
 * Shakes a camera by rewriting its local position over a set time; the world overload finds the
 * main camera and awaits the overload that does the moving.
 */
#include "Game/Combat/CameraShake.h"

#include <cmath>

#include "Engine/Camera/Camera.h"
#include "Engine/Core/GameObject.h"
#include "Game/Util/EaseUtil.h"
#include "Game/Util/GameUtil.h"

namespace Game::Util {

Engine::Routine CameraShake::CoShakeCamera(const Engine::World& world, ShakeParameter param) {
    Engine::Camera* camera = Engine::Camera::Main(world);
    if (!camera) co_return;
    co_await CoShakeCamera(*camera, param);
}

Engine::Routine CameraShake::CoShakeCamera(Engine::Camera& target, ShakeParameter param) {
    Engine::Transform& transform = target.GetTransform();
    // Each offset is added to this saved position, not to the current one, so offsets never pile
    // up. The transform is captured by reference, so the camera must outlive the routine.
    const glm::vec3 origin = transform.LocalPosition();
    co_await GameUtil::IterateForDuration(
        [&transform, origin, param](float t) {
            const float s = EaseUtil::Lerp(param.strength, 0.0f, t, param.strengthEase);
            const float w = EaseUtil::LerpWave(-1.0f, 1.0f, t, EaseWave::LinearWave,
                                               static_cast<float>(param.waveCount), 0.25f);
            // Halfway through, at 45 degrees, x and y each get about 0.71 of s * w.
            const float a = glm::radians(EaseUtil::Lerp(0.0f, 90.0f, t, EaseType::Linear));
            transform.SetLocalPosition(origin + glm::vec3(std::cos(a) * s * w, std::sin(a) * s * w, 0.0f));
        },
        param.duration);
}

}  // namespace Game::Util
