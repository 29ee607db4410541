#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "Game/Util/EaseType.h"
#include "Game/Util/EaseWave.h"

namespace Game::Util {

// Easing curves and waves for animations driven by a normalised time t in [0, 1].
// Everything is single-precision, pure and allocation-free, so any script may call it every
// frame. A colour is a glm::vec4 of r, g, b, a.
class EaseUtil {
public:
    EaseUtil() = delete;

    // 0 for t <= 0 and 1 for t >= 1, exactly, whatever the ease; the ease's curve in between.
    // An ease number outside the enum behaves like Linear. Back and Elastic overshoot [0, 1].
    static float EaseFunc(float t, EaseType ease);

    // The bounce curves themselves; unlike EaseFunc they do not clamp t.
    static float BounceEaseOut(float t);
    static float BounceEaseIn(float t);
    static float BounceEaseInOut(float t);

    // from for t <= 0, to for t >= 1 (exactly); otherwise from + (to - from) * EaseFunc(t, ease),
    // component by component (alpha included).
    static float Lerp(float from, float to, float t, EaseType ease = EaseType::Linear);
    static glm::vec3 Lerp(glm::vec3 from, glm::vec3 to, float t, EaseType ease = EaseType::Linear);
    static glm::vec4 Lerp(glm::vec4 from, glm::vec4 to, float t, EaseType ease = EaseType::Linear);

    // A value that goes from -> to -> from, waveNum times over t in [0, 1], starting startWave
    // waves in (0.25 starts half-way along the first outward trip). The outward half-waves use
    // oddEase, the return half-waves evenEase. t is not clamped: beyond 1 the wave goes on.
    // A negative waveNum counts as 0, which holds the value at the phase startWave.
    static float LerpWave(float from, float to, float t, EaseType oddEase, EaseType evenEase,
                          float waveNum = 1.0f, float startWave = 0.0f);
    static glm::vec3 LerpWave(glm::vec3 from, glm::vec3 to, float t, EaseType oddEase,
                              EaseType evenEase, float waveNum = 1.0f, float startWave = 0.0f);
    static glm::vec4 LerpWave(glm::vec4 from, glm::vec4 to, float t, EaseType oddEase,
                              EaseType evenEase, float waveNum = 1.0f, float startWave = 0.0f);

    // The same, with the pair of eases named by an EaseWave.
    static float LerpWave(float from, float to, float t, EaseWave easeWave, float waveNum = 1.0f,
                          float startWave = 0.0f);
    static glm::vec3 LerpWave(glm::vec3 from, glm::vec3 to, float t, EaseWave easeWave,
                              float waveNum = 1.0f, float startWave = 0.0f);
    static glm::vec4 LerpWave(glm::vec4 from, glm::vec4 to, float t, EaseWave easeWave,
                              float waveNum = 1.0f, float startWave = 0.0f);

    // The eases of a wave: oddEase for the outward half-waves, evenEase for the return ones.
    // The Circu waves and any number outside the enum give Linear for both.
    static void EaseWaveToEasingConverter(EaseWave easeWave, EaseType& oddEase, EaseType& evenEase);
};

}  // namespace Game::Util
