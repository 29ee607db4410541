#pragma once

#include <cstdint>

namespace Game::Util {

// The easing curves of EaseUtil::EaseFunc. Within each family the order is Out, In, InOut.
// The numbers are stored in scenes and templates, so they never change.
enum class EaseType : std::int32_t {
    Linear = 0,
    QuadOut = 1,
    QuadIn = 2,
    QuadInOut = 3,
    SinOut = 4,
    SinIn = 5,
    SinInOut = 6,
    CubicOut = 7,
    CubicIn = 8,
    CubicInOut = 9,
    CircuOut = 10,
    CircuIn = 11,
    CircuInOut = 12,
    QuartOut = 13,
    QuartIn = 14,
    QuartInOut = 15,
    QuintOut = 16,
    QuintIn = 17,
    QuintInOut = 18,
    ExpoOut = 19,
    ExpoIn = 20,
    ExpoInOut = 21,
    ElasticOut = 22,
    ElasticIn = 23,
    ElasticInOut = 24,
    BackOut = 25,
    BackIn = 26,
    BackInOut = 27,
    BounceOut = 28,
    BounceIn = 29,
    BounceInOut = 30,
};

}  // namespace Game::Util
