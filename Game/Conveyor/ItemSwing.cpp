/*
 * Supplies the angle arithmetic, durations and eased routines for items that swing about one axis.
 * A caller reads its current angle, gets a duration for it and passes both to the matching
 * routine, which reports new angles through setAngle.
 */
#include "Game/Conveyor/ItemSwing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "Game/Util/EaseUtil.h"
#include "Game/Util/GameUtil.h"

namespace Game::ItemSwing {

using Util::EaseType;
using Util::EaseUtil;
using Util::GameUtil;

namespace {

// The engine's approximate float equality against 0.
bool IsApproximatelyZero(float v) {
    // The relative term stays below |v| itself, so in effect only zero and the tiniest denormals
    // pass.
    return std::abs(v) < std::max(1e-6f * std::abs(v), std::numeric_limits<float>::denorm_min() * 8.0f);
}

}  // namespace

float Reduce(float degrees) {
    // -90 becomes 270 here and -90 again below; 540 becomes 180 and stays.
    degrees -= std::floor(degrees / 360.0f) * 360.0f;
    degrees = std::clamp(degrees, 0.0f, 360.0f);
    if (degrees > 180.0f) degrees -= 360.0f;
    return degrees;
}

float CancelDuration(float startAngle, float maxSlideAngle, float maxCancelDuration) {
    if (IsApproximatelyZero(maxSlideAngle)) return maxCancelDuration;
    // Starting at -1 with a full slide of -2, the ratio 0.5 eases to 0.75 of the maximum.
    return EaseUtil::Lerp(0.0f, maxCancelDuration, std::abs(startAngle / maxSlideAngle), EaseType::QuadOut);
}

float ConfirmDuration(float startAngle, float exitAngle, float maxExitDuration) {
    if (IsApproximatelyZero(exitAngle)) return maxExitDuration;
    return EaseUtil::Lerp(maxExitDuration, 0.0f, std::abs(startAngle / exitAngle), EaseType::QuadOut);
}

Engine::Routine CoSpringBack(std::function<void(float)> setAngle, float startAngle, float duration) {
    // Capturing setAngle by reference works because the by-value parameter lives in the
    // coroutine's frame until this await ends.
    co_await GameUtil::IterateForDuration(
        [&setAngle, startAngle](float t) { setAngle(EaseUtil::Lerp(startAngle, 0.0f, t, EaseType::ElasticOut)); },
        duration);
}

Engine::Routine CoSwingOff(std::function<void(float)> setAngle, float startAngle, float endAngle, float duration) {
    co_await GameUtil::IterateForDuration(
        [&setAngle, startAngle, endAngle](float t) {
            setAngle(EaseUtil::Lerp(startAngle, endAngle, t, EaseType::SinInOut));
        },
        duration);
}

}  // namespace Game::ItemSwing
