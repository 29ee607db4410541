#pragma once

#include <cstdint>

namespace Game::Util {

// A pair of eases for EaseUtil::LerpWave: one for the outward half-waves (from -> to), one for
// the return half-waves (to -> from). EaseUtil::EaseWaveToEasingConverter gives the pair.
// An InOut wave leaves the start value slowly and turns sharply at the end value; an OutIn wave
// leaves the start value fast and turns smoothly at the end value (a bouncing ball's height).
// The numbers are stored in scenes and templates, so they never change.
enum class EaseWave : std::int32_t {
    LinearWave = 0,
    QuadInOutWave = 1,
    QuadOutInWave = 2,
    SinInOutWave = 3,
    SinOutInWave = 4,
    CubicInOutWave = 5,
    CubicOutInWave = 6,
    CircuInOutWave = 7,  // a linear wave, like LinearWave
    CircuOutInWave = 8,  // a linear wave, like LinearWave
    QuartInOutWave = 9,
    QuartOutInWave = 10,
    QuintInOutWave = 11,
    QuintOutInWave = 12,
    ExpoInOutWave = 13,
    ExpoOutInWave = 14,
    ElasticInOutWave = 15,
    ElasticOutInWave = 16,
    BackInOutWave = 17,
    BackOutInWave = 18,
    BounceInOutWave = 19,
    BounceOutInWave = 20,
};

}  // namespace Game::Util
