/*
 * Computes eased values in three layers. EaseFunc maps a time to a curve, Lerp applies that curve
 * between two values, and LerpWave first folds an unbounded time into a half-wave and then calls
 * Lerp in one direction or the other. The overloads that take an EaseWave look up their two eases
 * in a table and pass them on. There is no mutable state, so calls may come in any order.
 */
#include "Game/Util/EaseUtil.h"

#include <cmath>
#include <cstdint>
#include <iterator>

namespace Game::Util {

namespace {

constexpr float Pi = 3.1415927f;
// 13 * pi / 2: the angular frequency of the elastic eases.
constexpr float ElasticFrequency = 20.420353f;

float Cube(float x) { return x * x * x; }

// The shared shape of the Back eases: f^3 - f * sin(f * pi).
float BackCurve(float f) { return Cube(f) - f * std::sin(f * Pi); }

// The eases of each EaseWave, in the order of its numbers: outward, then return.
struct WaveEasePair {
    // Both defaults are Linear because a default-built pair is the fallback for a wave number
    // outside the table.
    EaseType odd = EaseType::Linear;
    EaseType even = EaseType::Linear;
};

// Indexed directly by the number of the EaseWave, so a row's position carries its meaning and the
// names beside the rows are only a reading aid.
constexpr WaveEasePair WaveEases[] = {
    {EaseType::Linear, EaseType::Linear},          // LinearWave
    {EaseType::QuadIn, EaseType::QuadOut},         // QuadInOutWave
    {EaseType::QuadOut, EaseType::QuadIn},         // QuadOutInWave
    {EaseType::SinIn, EaseType::SinOut},           // SinInOutWave
    {EaseType::SinOut, EaseType::SinIn},           // SinOutInWave
    {EaseType::CubicIn, EaseType::CubicOut},       // CubicInOutWave
    {EaseType::CubicOut, EaseType::CubicIn},       // CubicOutInWave
    {EaseType::Linear, EaseType::Linear},          // CircuInOutWave: a linear wave
    {EaseType::Linear, EaseType::Linear},          // CircuOutInWave: a linear wave
    {EaseType::QuartIn, EaseType::QuartOut},       // QuartInOutWave
    {EaseType::QuartOut, EaseType::QuartIn},       // QuartOutInWave
    {EaseType::QuintIn, EaseType::QuintOut},       // QuintInOutWave
    {EaseType::QuintOut, EaseType::QuintIn},       // QuintOutInWave
    {EaseType::ExpoIn, EaseType::ExpoOut},         // ExpoInOutWave
    {EaseType::ExpoOut, EaseType::ExpoIn},         // ExpoOutInWave
    {EaseType::ElasticIn, EaseType::ElasticOut},   // ElasticInOutWave
    {EaseType::ElasticOut, EaseType::ElasticIn},   // ElasticOutInWave
    {EaseType::BackIn, EaseType::BackOut},         // BackInOutWave
    {EaseType::BackOut, EaseType::BackIn},         // BackOutInWave
    {EaseType::BounceIn, EaseType::BounceOut},     // BounceInOutWave
    {EaseType::BounceOut, EaseType::BounceIn},     // BounceOutInWave
};
// Checks the count only: two swapped rows would still compile and give the wrong eases.
static_assert(std::size(WaveEases) == 21, "one pair per EaseWave member");

// Where a wave stands: which half-wave it is in and how far along that half-wave (0..1).
struct WavePhase {
    bool isReturn = false;
    float along = 0.0f;
};

// Counts in half-waves, even ones going out and odd ones returning. With t = 0.4, waveNum = 2 and
// startWave = 0.25 there are 1.05 waves, or 2.1 half-waves: index 2, outward, 0.1 along.
WavePhase PhaseAt(float t, float waveNum, float startWave) {
    // The comparison is also false for a waveNum that is not a number, so that counts as 0 too.
    const float waves = (waveNum > 0.0f ? waveNum : 0.0f) * t + startWave;
    const float halfWaves = 2.0f * waves;
    // A time or phase that is not a number (or infinitely far along) stays at the start.
    if (!std::isfinite(halfWaves)) return {};
    // The half-wave index is kept as a float: parity and remainder are exact for any finite
    // value, so a very large t cannot overflow an integer conversion.
    const float index = std::floor(halfWaves);
    // Compared with 0 rather than 1 because fmod keeps the sign: a startWave of -0.25 at t = 0
    // gives -0.5 half-waves, index -1 and remainder -1, which is a return half, 0.5 along.
    return {std::fmod(index, 2.0f) != 0.0f, halfWaves - index};
}

}  // namespace

float EaseUtil::EaseFunc(float t, EaseType ease) {
    // The two exact ends are needed because some formulas miss them: ExpoIn would give 2^-10,
    // about 0.001, at 0, and ExpoOut would fall short of 1 by as much. They also keep the square
    // roots below within their domain.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;

    // The InOut eases are two pieces that must both give 0.5 at t = 0.5, or the motion would jump
    // there.
    const bool firstHalf = t < 0.5f;
    switch (ease) {
        case EaseType::Linear:
            return t;

        case EaseType::QuadOut:
            return -(t - 2.0f) * t;
        case EaseType::QuadIn:
            return t * t;
        case EaseType::QuadInOut:
            if (firstHalf) return 2.0f * t * t;
            // At 0.5 this gives -0.5 + 2 - 1 = 0.5, where the first half ends. At 0.75 it gives
            // 0.875, the mirror of 0.125 at 0.25.
            return -2.0f * t * t + 4.0f * t - 1.0f;

        case EaseType::SinOut:
            return std::sin(t * Pi / 2.0f);
        case EaseType::SinIn:
            return std::sin((t - 1.0f) * Pi / 2.0f) + 1.0f;
        case EaseType::SinInOut:
            return (1.0f - std::cos(t * Pi)) * 0.5f;

        case EaseType::CubicOut:
            return Cube(t - 1.0f) + 1.0f;
        case EaseType::CubicIn:
            return Cube(t);
        case EaseType::CubicInOut:
            if (firstHalf) return 4.0f * Cube(t);
            return 0.5f * Cube(2.0f * t - 2.0f) + 1.0f;

        case EaseType::CircuOut:
            // Equal to sqrt(1 - (1 - t)^2), a quarter circle: t = 0.2 gives sqrt(0.36) = 0.6.
            return std::sqrt((2.0f - t) * t);
        case EaseType::CircuIn:
            return 1.0f - std::sqrt(1.0f - t * t);
        case EaseType::CircuInOut:
            if (firstHalf) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
            // The product under the root is 1 - (2t - 2)^2, which is 0 at t = 0.5 and grows to 1,
            // so it is not negative in this half. At 0.6 it is 0.36 and the result is 0.8.
            return 0.5f * (std::sqrt(-(2.0f * t - 3.0f) * (2.0f * t - 1.0f)) + 1.0f);

        case EaseType::QuartOut:
            // The factor (1 - t) supplies the minus sign that an even power loses: this is 1 - (t
            // - 1)^4, or 0.9375 at t = 0.5.
            return Cube(t - 1.0f) * (1.0f - t) + 1.0f;
        case EaseType::QuartIn:
            return t * t * t * t;
        case EaseType::QuartInOut: {
            if (firstHalf) return 8.0f * t * t * t * t;
            const float f = t - 1.0f;
            return -8.0f * f * f * f * f + 1.0f;
        }

        case EaseType::QuintOut: {
            const float f = t - 1.0f;
            // An odd power keeps the sign of f, which is negative here, so adding 1 is enough:
            // 0.96875 at t = 0.5.
            return f * f * f * f * f + 1.0f;
        }
        case EaseType::QuintIn:
            return t * t * t * t * t;
        case EaseType::QuintInOut: {
            if (firstHalf) return 16.0f * t * t * t * t * t;
            const float f = 2.0f * t - 2.0f;
            return 0.5f * f * f * f * f * f + 1.0f;
        }

        case EaseType::ExpoOut:
            return 1.0f - std::exp2(-10.0f * t);
        case EaseType::ExpoIn:
            return std::exp2(10.0f * (t - 1.0f));
        case EaseType::ExpoInOut:
            if (firstHalf) return 0.5f * std::exp2(20.0f * t - 10.0f);
            return -0.5f * std::exp2(10.0f - 20.0f * t) + 1.0f;

        case EaseType::ElasticOut:
            // The frequency makes the sine -1 at t = 0, so the curve starts at -1 + 1 = 0. Another
            // frequency must keep that quarter-turn ending or the ease would jump at its ends.
            return std::sin(-ElasticFrequency * (t + 1.0f)) * std::exp2(-10.0f * t) + 1.0f;
        case EaseType::ElasticIn:
            return std::sin(ElasticFrequency * t) * std::exp2(10.0f * (t - 1.0f));
        case EaseType::ElasticInOut:
            if (firstHalf) {
                return 0.5f * std::sin(ElasticFrequency * (2.0f * t)) *
                       std::exp2(10.0f * (2.0f * t - 1.0f));
            }
            // The 2 becomes 1 after halving, the value the swing settles on. At t = 0.5 the sine
            // is -1 and the power 1, giving 0.5, where the first half ends.
            return 0.5f * (std::sin(-ElasticFrequency * (2.0f * t)) *
                               std::exp2(-10.0f * (2.0f * t - 1.0f)) +
                           2.0f);

        case EaseType::BackOut:
            return 1.0f - BackCurve(1.0f - t);
        case EaseType::BackIn:
            // Dips below 0 before rising: at t = 0.5 it is 0.125 - 0.5 = -0.375. BackOut mirrors
            // this and reaches 1.375 there.
            return BackCurve(t);
        case EaseType::BackInOut:
            if (firstHalf) return 0.5f * BackCurve(2.0f * t);
            return 0.5f * (1.0f - BackCurve(2.0f - 2.0f * t)) + 0.5f;

        case EaseType::BounceOut:
            return BounceEaseOut(t);
        case EaseType::BounceIn:
            return 1.0f - BounceEaseOut(1.0f - t);
        case EaseType::BounceInOut:
            return BounceEaseInOut(t);
    }
    // A number that names no ease (the type may be cast from any integer).
    return t;
}

// The floor is the value 1, not 0. The first piece falls from 0 to 1, and the three rebounds lift
// off to about 0.7, 0.91 and 0.973 before returning to 1. The constants of neighbouring pieces
// depend on each other, since each must equal 1 at the shared boundary.
float EaseUtil::BounceEaseOut(float t) {
    // Four parabolas meeting on the floor at t = 4/11, 8/11 and 0.9.
    if (t < 4.0f / 11.0f) return t * 121.0f * t * 0.0625f;
    if (t < 8.0f / 11.0f) return 363.0f / 40.0f * t * t - 99.0f / 10.0f * t + 17.0f / 5.0f;
    if (t < 0.9f) {
        return 4356.0f / 361.0f * t * t - 35442.0f / 1805.0f * t + 16061.0f / 1805.0f;
    }
    return 54.0f / 5.0f * t * t - 513.0f / 25.0f * t + 268.0f / 25.0f;
}

float EaseUtil::BounceEaseIn(float t) { return 1.0f - BounceEaseOut(1.0f - t); }

float EaseUtil::BounceEaseInOut(float t) {
    // The first half is the bounce-in curve at double speed and half height: t = 0.25 gives 0.5 *
    // (1 - 0.71875), about 0.14.
    if (t < 0.5f) return 0.5f * (1.0f - BounceEaseOut(1.0f - 2.0f * t));
    return 0.5f * BounceEaseOut(2.0f * t - 1.0f) + 0.5f;
}

float EaseUtil::Lerp(float from, float to, float t, EaseType ease) {
    // Returning the ends directly avoids rounding, since from + (to - from) need not equal to in
    // floating point.
    if (t <= 0.0f) return from;
    if (t >= 1.0f) return to;
    return from + (to - from) * EaseFunc(t, ease);
}

glm::vec3 EaseUtil::Lerp(glm::vec3 from, glm::vec3 to, float t, EaseType ease) {
    if (t <= 0.0f) return from;
    if (t >= 1.0f) return to;
    // Evaluated once and shared, so the components stay in step and the curve's cost is paid a
    // single time.
    const float e = EaseFunc(t, ease);
    return {from.x + (to.x - from.x) * e, from.y + (to.y - from.y) * e,
            from.z + (to.z - from.z) * e};
}

glm::vec4 EaseUtil::Lerp(glm::vec4 from, glm::vec4 to, float t, EaseType ease) {
    if (t <= 0.0f) return from;
    if (t >= 1.0f) return to;
    const float e = EaseFunc(t, ease);
    return {from.r + (to.r - from.r) * e, from.g + (to.g - from.g) * e,
            from.b + (to.b - from.b) * e, from.a + (to.a - from.a) * e};
}

// The return half swaps the ends instead of reversing the time, so evenEase also runs forward from
// 0 to 1. From 0 to 10 with QuadOut and QuadIn, t = 0.75 is half-way back: QuadIn gives 0.25 and
// the value is 7.5, the same as at t = 0.25 on the way out.
float EaseUtil::LerpWave(float from, float to, float t, EaseType oddEase, EaseType evenEase,
                         float waveNum, float startWave) {
    const WavePhase phase = PhaseAt(t, waveNum, startWave);
    if (phase.isReturn) return Lerp(to, from, phase.along, evenEase);
    return Lerp(from, to, phase.along, oddEase);
}

glm::vec3 EaseUtil::LerpWave(glm::vec3 from, glm::vec3 to, float t, EaseType oddEase,
                             EaseType evenEase, float waveNum, float startWave) {
    const WavePhase phase = PhaseAt(t, waveNum, startWave);
    if (phase.isReturn) return Lerp(to, from, phase.along, evenEase);
    return Lerp(from, to, phase.along, oddEase);
}

glm::vec4 EaseUtil::LerpWave(glm::vec4 from, glm::vec4 to, float t, EaseType oddEase,
                             EaseType evenEase, float waveNum, float startWave) {
    // A whole number of waves lands on an outward half at 0 along, so the colour is exactly from
    // again; half a wave gives exactly to.
    const WavePhase phase = PhaseAt(t, waveNum, startWave);
    if (phase.isReturn) return Lerp(to, from, phase.along, evenEase);
    return Lerp(from, to, phase.along, oddEase);
}

float EaseUtil::LerpWave(float from, float to, float t, EaseWave easeWave, float waveNum,
                         float startWave) {
    // Left unset because the converter writes both on every path, unknown wave numbers included.
    EaseType oddEase;
    EaseType evenEase;
    EaseWaveToEasingConverter(easeWave, oddEase, evenEase);
    return LerpWave(from, to, t, oddEase, evenEase, waveNum, startWave);
}

glm::vec3 EaseUtil::LerpWave(glm::vec3 from, glm::vec3 to, float t, EaseWave easeWave,
                             float waveNum, float startWave) {
    EaseType oddEase;
    EaseType evenEase;
    EaseWaveToEasingConverter(easeWave, oddEase, evenEase);
    return LerpWave(from, to, t, oddEase, evenEase, waveNum, startWave);
}

glm::vec4 EaseUtil::LerpWave(glm::vec4 from, glm::vec4 to, float t, EaseWave easeWave,
                             float waveNum, float startWave) {
    EaseType oddEase;
    EaseType evenEase;
    EaseWaveToEasingConverter(easeWave, oddEase, evenEase);
    return LerpWave(from, to, t, oddEase, evenEase, waveNum, startWave);
}

void EaseUtil::EaseWaveToEasingConverter(EaseWave easeWave, EaseType& oddEase,
                                         EaseType& evenEase) {
    const auto index = static_cast<std::int32_t>(easeWave);
    // The enum can be cast from any integer, so both bounds are tested before the table is read.
    // QuadOutInWave is 2 and yields QuadOut and QuadIn; 21 or -1 yields the Linear pair.
    const bool named = index >= 0 && index < static_cast<std::int32_t>(std::size(WaveEases));
    const WaveEasePair pair = named ? WaveEases[index] : WaveEasePair{};
    oddEase = pair.odd;
    evenEase = pair.even;
}

}  // namespace Game::Util
