/*
 * Pins down the easing curves and the two kinds of interpolation built on them. EaseFunc clamps
 * its time and bends it along a curve, Lerp applies the result between two values, and LerpWave
 * runs there and back with one ease for each half. The tests follow that order, so a wrong curve
 * shows in the EaseFunc tests before it disturbs the blends and waves. Exact comparisons mark
 * results that must be returned unchanged, while tolerances mark computed ones.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Util/EaseUtil.h"

namespace {

using Game::Util::EaseType;
using Game::Util::EaseUtil;
using Game::Util::EaseWave;

// Linear plus ten families of three gives the values 0 to 30, so 31 is the first number outside
// the enum. A new ease needs this count and the unknown values below changed together.
constexpr std::int32_t EaseCount = 31;

// Unknown numbers are included because they have to keep the same promises at the ends as the
// named eases.
std::vector<EaseType> EveryEaseAndUnknownOnes() {
    std::vector<EaseType> eases;
    for (std::int32_t value = 0; value < EaseCount; ++value) eases.push_back(static_cast<EaseType>(value));
    for (std::int32_t unknown : {-1, 31, 57}) eases.push_back(static_cast<EaseType>(unknown));
    return eases;
}

// For a positive value this is the closest float on its left. A negative value would move up
// instead, since the step goes towards zero.
float JustBelow(float value) { return std::nextafter(value, 0.0f); }

// Outside 0 to 1 the time is clamped, which also keeps the overshooting Back and Elastic eases at
// exactly 0 and 1 there.
TEST(EaseFuncTest, EveryEaseIsExactlyZeroAndOneAtTheEndsAndMeetsThemInside) {
    for (EaseType ease : EveryEaseAndUnknownOnes()) {
        SCOPED_TRACE(static_cast<std::int32_t>(ease));
        EXPECT_EQ(EaseUtil::EaseFunc(0.0f, ease), 0.0f);
        EXPECT_EQ(EaseUtil::EaseFunc(-0.3f, ease), 0.0f);
        EXPECT_EQ(EaseUtil::EaseFunc(1.0f, ease), 1.0f);
        EXPECT_EQ(EaseUtil::EaseFunc(1.7f, ease), 1.0f);
        // The curves themselves start at 0 and end at 1 (the Expo eases to within 2^-10).
        EXPECT_NEAR(EaseUtil::EaseFunc(1e-6f, ease), 0.0f, 1.5e-3f);
        // The circular eases need this much room: they are vertical at one end, so a step of about
        // 1e-6 in time moves the value by about sqrt(2e-6), or 0.0014.
        EXPECT_NEAR(EaseUtil::EaseFunc(1.0f - 1e-6f, ease), 1.0f, 1.5e-3f);
    }
}

// One sample of a curve: the value expected from the ease at time t, which stays inside 0 to 1
// here so that clamping plays no part.
struct EaseCase {
    EaseType ease;
    float t;
    float expected;
};

// For the Quad family at 0.3, Out is 1 - 0.7 * 0.7 = 0.51, In is 0.3 * 0.3 = 0.09 and InOut is 2 *
// 0.09 = 0.18. The InOut eases are sampled at 0.3 and 0.7 because each half has its own formula,
// and the two results add up to 1.
TEST(EaseFuncTest, EachEaseFollowsItsCurve) {
    // Reference values computed independently in double precision. The family order is Out,
    // In, InOut, so a swapped pair shows here.
    const EaseCase cases[] = {
        {EaseType::Linear, 0.3f, 0.3f},
        {EaseType::QuadOut, 0.3f, 0.51f},
        {EaseType::QuadIn, 0.3f, 0.09f},
        {EaseType::QuadInOut, 0.3f, 0.18f},
        {EaseType::QuadInOut, 0.5f, 0.5f},
        {EaseType::QuadInOut, 0.7f, 0.82f},
        {EaseType::SinOut, 0.3f, 0.4539905f},
        {EaseType::SinIn, 0.3f, 0.1089935f},
        {EaseType::SinInOut, 0.3f, 0.2061074f},
        {EaseType::SinInOut, 0.7f, 0.7938926f},
        {EaseType::CubicOut, 0.3f, 0.657f},
        {EaseType::CubicIn, 0.3f, 0.027f},
        {EaseType::CubicInOut, 0.3f, 0.108f},
        {EaseType::CubicInOut, 0.7f, 0.892f},
        {EaseType::CircuOut, 0.3f, 0.7141428f},
        {EaseType::CircuIn, 0.3f, 0.0460608f},
        {EaseType::CircuInOut, 0.3f, 0.1f},
        {EaseType::CircuInOut, 0.7f, 0.9f},
        {EaseType::QuartOut, 0.3f, 0.7599f},
        {EaseType::QuartIn, 0.3f, 0.0081f},
        {EaseType::QuartInOut, 0.3f, 0.0648f},
        {EaseType::QuartInOut, 0.7f, 0.9352f},
        {EaseType::QuintOut, 0.3f, 0.83193f},
        {EaseType::QuintIn, 0.3f, 0.00243f},
        {EaseType::QuintInOut, 0.3f, 0.03888f},
        {EaseType::QuintInOut, 0.7f, 0.96112f},
        {EaseType::ExpoOut, 0.3f, 0.875f},
        {EaseType::ExpoIn, 0.3f, 0.0078125f},
        {EaseType::ExpoInOut, 0.3f, 0.03125f},
        {EaseType::ExpoInOut, 0.7f, 0.96875f},
        {EaseType::ElasticOut, 0.3f, 0.876539f},
        {EaseType::ElasticIn, 0.3f, -0.001222144f},
        {EaseType::ElasticInOut, 0.3f, -0.009656781f},
        {EaseType::ElasticInOut, 0.7f, 1.009657f},
        {EaseType::BackOut, 0.3f, 1.223312f},
        {EaseType::BackIn, 0.25f, -0.1611517f},
        {EaseType::BackIn, 0.3f, -0.2157051f},
        {EaseType::BackInOut, 0.3f, -0.177317f},
        {EaseType::BackInOut, 0.7f, 1.177317f},
        {EaseType::BounceOut, 0.3f, 0.680625f},
        {EaseType::BounceOut, 0.5f, 0.71875f},
        {EaseType::BounceOut, 0.8f, 0.9122438f},
        {EaseType::BounceOut, 0.905f, 0.9948692f},  // just past the last join
        {EaseType::BounceOut, 0.95f, 0.973f},
        {EaseType::BounceIn, 0.3f, 0.08325f},
        {EaseType::BounceInOut, 0.3f, 0.054f},
        {EaseType::BounceInOut, 0.7f, 0.946f},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<std::int32_t>(c.ease) << " at " << c.t);
        EXPECT_NEAR(EaseUtil::EaseFunc(c.t, c.ease), c.expected, 1e-5f);
    }
}

// Compared exactly, because the linear fallback hands the time back without any arithmetic on it.
TEST(EaseFuncTest, AnEaseNumberOutsideTheEnumIsLinear) {
    for (std::int32_t unknown : {-1, 31, 57}) {
        EXPECT_EQ(EaseUtil::EaseFunc(0.3f, static_cast<EaseType>(unknown)), 0.3f);
    }
}

TEST(BounceTest, TheBouncesTouchTheFloorAndJoinWithoutAJump) {
    for (float join : {4.0f / 11.0f, 8.0f / 11.0f, 0.9f}) {
        SCOPED_TRACE(join);
        // The two neighbouring floats straddle the join, so a gap between the arcs would show as
        // one of the two missing 1.
        EXPECT_NEAR(EaseUtil::BounceEaseOut(JustBelow(join)), 1.0f, 1e-5f);
        EXPECT_NEAR(EaseUtil::BounceEaseOut(join), 1.0f, 1e-5f);
    }
    EXPECT_FLOAT_EQ(EaseUtil::BounceEaseOut(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(EaseUtil::BounceEaseOut(0.0f), 0.0f);
    // At the middle the first half ends on half of BounceEaseIn(1) and the second starts at 0.5
    // plus half of BounceEaseOut(0). Both are 0.5.
    EXPECT_NEAR(EaseUtil::BounceEaseInOut(JustBelow(0.5f)), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(EaseUtil::BounceEaseInOut(0.5f), 0.5f);
}

TEST(BounceTest, InIsOutMirroredAndNoneOfThemClamps) {
    // The mirror is 1 - Out(1 - t), so 0.2 on the way in matches 0.8 on the way out.
    EXPECT_FLOAT_EQ(EaseUtil::BounceEaseIn(0.2f), 1.0f - EaseUtil::BounceEaseOut(0.8f));
    // Beyond the interval the parabolas go on; only EaseFunc clamps.
    EXPECT_NEAR(EaseUtil::BounceEaseOut(1.2f), 1.648f, 1e-4f);
    // The same time as above, this time through the clamp.
    EXPECT_EQ(EaseUtil::EaseFunc(1.2f, EaseType::BounceOut), 1.0f);
    // The first arc continued to the left: 7.5625 * 0.16 = 1.21. The next line is its mirror, 1 -
    // 1.21 = -0.21, because 1 - 1.4 is -0.4.
    EXPECT_NEAR(EaseUtil::BounceEaseOut(-0.4f), 1.21f, 1e-5f);
    EXPECT_NEAR(EaseUtil::BounceEaseIn(1.4f), -0.21f, 1e-5f);
}

TEST(LerpTest, EasesBetweenTheValuesAndGivesTheEndsExactly) {
    EXPECT_EQ(EaseUtil::Lerp(2.0f, 4.0f, 0.5f), 3.0f);
    // QuadIn turns 0.3 into 0.09, and 2 + 2 * 0.09 is 2.18. The line above leaves the ease out and
    // gets the linear one.
    EXPECT_NEAR(EaseUtil::Lerp(2.0f, 4.0f, 0.3f, EaseType::QuadIn), 2.18f, 1e-6f);
    // Overshooting eases never leak out past the ends.
    EXPECT_EQ(EaseUtil::Lerp(2.0f, 4.0f, -1.0f, EaseType::BackOut), 2.0f);
    EXPECT_EQ(EaseUtil::Lerp(2.0f, 4.0f, 1.5f, EaseType::ElasticIn), 4.0f);
    // from + (to - from) * 1 need not round back to `to`; the end is returned as it is.
    EXPECT_EQ(EaseUtil::Lerp(-7.3f, 0.7f, 1.0f), 0.7f);
    EXPECT_EQ(EaseUtil::Lerp(3.7f, -0.9f, 1.0f, EaseType::SinOut), -0.9f);
    // The start is returned as it is too, so a tween that has not begun shows its first value
    // unchanged.
    EXPECT_EQ(EaseUtil::Lerp(-7.3f, 0.7f, 0.0f), -7.3f);
}

TEST(LerpTest, VectorsAndColoursEaseEveryComponentAlphaIncluded) {
    // QuadIn(0.5) is 0.25, so y is 10 + 10 * 0.25 = 12.5 and z is -4 + 8 * 0.25 = -2. These are
    // exact binary fractions, which is why the vectors can be compared with EXPECT_EQ.
    const glm::vec3 position = EaseUtil::Lerp(glm::vec3(0, 10, -4), glm::vec3(1, 20, 4), 0.5f, EaseType::QuadIn);
    EXPECT_EQ(position, glm::vec3(0.25f, 12.5f, -2.0f));

    const glm::vec4 colour = EaseUtil::Lerp(glm::vec4(0, 1, 0.5f, 1), glm::vec4(1, 0, 0.5f, 0), 0.5f, EaseType::QuadIn);
    // Alpha falls from 1 to 0.75 along the same curve as the other channels, and blue stays put
    // because both ends are 0.5.
    EXPECT_EQ(colour, glm::vec4(0.25f, 0.75f, 0.5f, 0.75f));

    // Values for which from + (to - from) * 1 does not round back to `to`.
    const glm::vec4 from(-7.3f, 3.7f, 0.1f, 0.3f);
    const glm::vec4 to(0.7f, -0.9f, 1e-8f, -0.9f);
    // BackIn dips below 0 inside the interval, but a time at or beyond an end bypasses the curve
    // and gives that end in every component.
    EXPECT_EQ(EaseUtil::Lerp(from, to, -2.0f, EaseType::BackIn), from);
    EXPECT_EQ(EaseUtil::Lerp(from, to, 1.0f, EaseType::BackIn), to);
    EXPECT_EQ(EaseUtil::Lerp(glm::vec3(from), glm::vec3(to), 1.0f), glm::vec3(to));
}

struct WaveCase {
    float t;
    float expected;
};

// The fraction of t picks the half: below 0.5 the value travels out, from 0.5 on it returns. At
// 0.75 the return is half done, which gives 0.5.
TEST(LerpWaveTest, OneLinearWaveGoesThereAndBack) {
    const WaveCase cases[] = {
        {0.0f, 0.0f}, {0.25f, 0.5f}, {0.5f, 1.0f}, {0.75f, 0.5f}, {1.0f, 0.0f},
        // t is not clamped: the wave goes on, and before 0 it runs backwards.
        {1.25f, 0.5f}, {1.5f, 1.0f}, {-0.25f, 0.5f},
    };
    for (const WaveCase& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(EaseUtil::LerpWave(0.0f, 1.0f, c.t, EaseWave::LinearWave), c.expected);
    }
    // Right before the turn the value is already at the peak, so the two halves meet without a
    // jump.
    EXPECT_NEAR(EaseUtil::LerpWave(0.0f, 1.0f, JustBelow(0.5f), EaseWave::LinearWave), 1.0f, 1e-6f);
}

// The first ease of a pair shapes the outward half and the second the return half. Each half
// restarts its own time from 0 to 1, so 0.125 and 0.625 are both a quarter of the way in.
TEST(LerpWaveTest, OutwardHalvesUseTheOddEaseAndReturnHalvesTheEvenEase) {
    // u = 0.25 into each half: QuadIn gives 0.0625 on the way out, QuadOut 0.4375 on the way back.
    EXPECT_FLOAT_EQ(EaseUtil::LerpWave(0.0f, 1.0f, 0.125f, EaseType::QuadIn, EaseType::QuadOut), 0.0625f);
    // The return runs from the far value back, so the eased share is subtracted: 1 - 0.4375 =
    // 0.5625.
    EXPECT_FLOAT_EQ(EaseUtil::LerpWave(0.0f, 1.0f, 0.625f, EaseType::QuadIn, EaseType::QuadOut), 0.5625f);
    EXPECT_FLOAT_EQ(EaseUtil::LerpWave(0.0f, 1.0f, 0.125f, EaseWave::QuadOutInWave), 0.4375f);
    // With the pair swapped the return half uses QuadIn: 1 - 0.0625 = 0.9375.
    EXPECT_FLOAT_EQ(EaseUtil::LerpWave(0.0f, 1.0f, 0.625f, EaseWave::QuadOutInWave), 0.9375f);
}

TEST(LerpWaveTest, WaveNumRepeatsTheTripAndStartWaveShiftsIt) {
    for (int k = 0; k <= 12; ++k) {
        // Times three waves this is a phase of k / 4, so k = 4 completes one trip, k = 2 is a peak
        // and odd k lies half-way.
        const float t = static_cast<float>(k) / 12.0f;
        SCOPED_TRACE(t);
        // Three waves: a peak every third, a trough half-way between.
        const float expected = (k % 4 == 0) ? 0.0f : (k % 4 == 2) ? 1.0f : 0.5f;
        EXPECT_NEAR(EaseUtil::LerpWave(0.0f, 1.0f, t, EaseWave::LinearWave, 3.0f), expected, 1e-5f);
    }
    // The shift is added to the phase: 0.25 of a wave is half-way out at time 0, and at 0.25 the
    // phase is 0.5, the peak.
    EXPECT_FLOAT_EQ(EaseUtil::LerpWave(0.0f, 1.0f, 0.0f, EaseWave::LinearWave, 1.0f, 0.25f), 0.5f);
    EXPECT_FLOAT_EQ(EaseUtil::LerpWave(0.0f, 1.0f, 0.25f, EaseWave::LinearWave, 1.0f, 0.25f), 1.0f);
}

// The time drops out entirely when the count is negative, and only the shift decides the value.
TEST(LerpWaveTest, ANegativeWaveNumHoldsThePhaseOfStartWave) {
    // At time 0 a count of 1 adds nothing, so this is the value at phase 0.6 that the negative
    // count has to reproduce exactly.
    const float held = EaseUtil::LerpWave(0.0f, 1.0f, 0.0f, EaseWave::QuadInOutWave, 1.0f, 0.6f);
    for (float t : {0.0f, 0.3f, 0.9f, 5.0f}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(EaseUtil::LerpWave(0.0f, 1.0f, t, EaseWave::QuadInOutWave, -2.0f, 0.6f), held);
    }
    EXPECT_FLOAT_EQ(held, 0.64f);  // 0.2 into the return half, eased by QuadOut
}

// Both names map to a pair of linear eases, so the results must be identical and not just close.
// The times from -0.5 to 2 give phases from -0.9 to 4.1, covering several trips and the stretch
// before 0.
TEST(LerpWaveTest, TheCircuWavesAreLinearWaves) {
    for (int step = -10; step <= 40; ++step) {
        const float t = static_cast<float>(step) * 0.05f;
        SCOPED_TRACE(t);
        const float linear = EaseUtil::LerpWave(-3.0f, 5.0f, t, EaseWave::LinearWave, 2.0f, 0.1f);
        EXPECT_EQ(EaseUtil::LerpWave(-3.0f, 5.0f, t, EaseWave::CircuInOutWave, 2.0f, 0.1f), linear);
        EXPECT_EQ(EaseUtil::LerpWave(-3.0f, 5.0f, t, EaseWave::CircuOutInWave, 2.0f, 0.1f), linear);
    }
}

// A float as large as 1e30 has no fraction left, so no position within a wave can be read from it.
// The result is the start value, and NaN or infinity in the time or the wave count ends the same
// way.
TEST(LerpWaveTest, ATimeTooFarOrNotANumberStaysFiniteAtTheStart) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    EXPECT_EQ(EaseUtil::LerpWave(2.0f, 4.0f, 1e30f, EaseWave::LinearWave), 2.0f);
    // Adding 0.25 to 1e30 changes nothing at float precision, so the shift is lost and the start
    // still comes back.
    EXPECT_EQ(EaseUtil::LerpWave(2.0f, 4.0f, 1e30f, EaseWave::LinearWave, 1.0f, 0.25f), 2.0f);
    EXPECT_EQ(EaseUtil::LerpWave(2.0f, 4.0f, infinity, EaseWave::LinearWave), 2.0f);
    EXPECT_EQ(EaseUtil::LerpWave(2.0f, 4.0f, nan, EaseWave::BackInOutWave), 2.0f);
    EXPECT_EQ(EaseUtil::LerpWave(2.0f, 4.0f, 0.5f, EaseWave::LinearWave, nan), 2.0f);
}

TEST(LerpWaveTest, VectorAndColourWavesWorkPerComponent) {
    const glm::vec3 position =
        EaseUtil::LerpWave(glm::vec3(0, 0, 0), glm::vec3(1, 2, -4), 0.625f, EaseWave::QuadInOutWave);
    // The phase 0.625 gives the share 0.5625 found for the scalar wave, multiplied here by 1, 2
    // and -4.
    EXPECT_EQ(position, glm::vec3(0.5625f, 1.125f, -2.25f));

    const glm::vec4 colour = EaseUtil::LerpWave(glm::vec4(1, 1, 1, 0), glm::vec4(0, 0, 1, 1), 0.75f,
                                                EaseType::Linear, EaseType::Linear);
    EXPECT_EQ(colour, glm::vec4(0.5f, 0.5f, 1.0f, 0.5f));
    // A whole wave ends exactly on the start colour, alpha included.
    EXPECT_EQ(EaseUtil::LerpWave(glm::vec4(1, 1, 1, 0), glm::vec4(0, 0, 1, 1), 1.0f, EaseWave::SinInOutWave),
              glm::vec4(1, 1, 1, 0));
}

struct WavePairCase {
    EaseWave wave;
    EaseType odd;
    EaseType even;
};

// An InOut wave goes out with the In ease and returns with the Out ease, and an OutIn wave does
// the reverse. The named waves take 21 values, so 21 is tried as an unknown one along with -1 and
// 1000.
TEST(EaseWaveToEasingConverterTest, GivesThePairOfEveryWaveAndLinearOtherwise) {
    const WavePairCase cases[] = {
        {EaseWave::LinearWave, EaseType::Linear, EaseType::Linear},
        {EaseWave::QuadInOutWave, EaseType::QuadIn, EaseType::QuadOut},
        {EaseWave::QuadOutInWave, EaseType::QuadOut, EaseType::QuadIn},
        {EaseWave::SinInOutWave, EaseType::SinIn, EaseType::SinOut},
        {EaseWave::SinOutInWave, EaseType::SinOut, EaseType::SinIn},
        {EaseWave::CubicInOutWave, EaseType::CubicIn, EaseType::CubicOut},
        {EaseWave::CubicOutInWave, EaseType::CubicOut, EaseType::CubicIn},
        {EaseWave::CircuInOutWave, EaseType::Linear, EaseType::Linear},
        {EaseWave::CircuOutInWave, EaseType::Linear, EaseType::Linear},
        {EaseWave::QuartInOutWave, EaseType::QuartIn, EaseType::QuartOut},
        {EaseWave::QuartOutInWave, EaseType::QuartOut, EaseType::QuartIn},
        {EaseWave::QuintInOutWave, EaseType::QuintIn, EaseType::QuintOut},
        {EaseWave::QuintOutInWave, EaseType::QuintOut, EaseType::QuintIn},
        {EaseWave::ExpoInOutWave, EaseType::ExpoIn, EaseType::ExpoOut},
        {EaseWave::ExpoOutInWave, EaseType::ExpoOut, EaseType::ExpoIn},
        {EaseWave::ElasticInOutWave, EaseType::ElasticIn, EaseType::ElasticOut},
        {EaseWave::ElasticOutInWave, EaseType::ElasticOut, EaseType::ElasticIn},
        {EaseWave::BackInOutWave, EaseType::BackIn, EaseType::BackOut},
        {EaseWave::BackOutInWave, EaseType::BackOut, EaseType::BackIn},
        {EaseWave::BounceInOutWave, EaseType::BounceIn, EaseType::BounceOut},
        {EaseWave::BounceOutInWave, EaseType::BounceOut, EaseType::BounceIn},
        {static_cast<EaseWave>(-1), EaseType::Linear, EaseType::Linear},
        {static_cast<EaseWave>(21), EaseType::Linear, EaseType::Linear},
        {static_cast<EaseWave>(1000), EaseType::Linear, EaseType::Linear},
    };
    for (const WavePairCase& c : cases) {
        SCOPED_TRACE(static_cast<std::int32_t>(c.wave));
        // No row expects BounceInOut, so an output the converter failed to write would not pass by
        // luck.
        EaseType odd = EaseType::BounceInOut;
        EaseType even = EaseType::BounceInOut;
        EaseUtil::EaseWaveToEasingConverter(c.wave, odd, even);
        EXPECT_EQ(odd, c.odd);
        EXPECT_EQ(even, c.even);
    }
}

}  // namespace
