#pragma once

#include <cstdint>

#include "Engine/Routines/Routine.h"
#include "Game/Util/EaseType.h"

namespace Engine {
class World;
class Camera;
}

namespace Game::Util {

// Jolts a camera: a triangle wave of offsets from its rest position that fades out and turns
// from the camera's local right axis to its up axis, ending at rest. Shakes that overlap add
// their offsets (ShakeOffsets.h); the camera is at rest once the last one has ended.
class CameraShake {
public:
    struct ShakeParameter {
        explicit ShakeParameter(float shakeStrength) : strength(shakeStrength) {}
        float duration = 0.4f;
        std::int32_t waveCount = 4;
        float strength;
        EaseType strengthEase = EaseType::QuadIn;
    };

    CameraShake() = delete;

    // Shakes the world's main camera; does nothing when there is none.
    static Engine::Routine CoShakeCamera(const Engine::World& world, ShakeParameter param);
    static Engine::Routine CoShakeCamera(Engine::Camera& target, ShakeParameter param);
};

}  // namespace Game::Util
