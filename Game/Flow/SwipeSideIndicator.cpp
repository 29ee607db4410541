#include "Game/Flow/SwipeSideIndicator.h"

#include <cmath>

#include "Game/Combat/CannonLook.h"
#include "Game/Conveyor/BulletSortableObject.h"
#include "Game/Conveyor/CannonSortableQueue.h"
#include "Game/Flow/GameStates.h"

namespace Game::Object {

namespace {

// The tilt read back from the turned transform carries rounding; a ten-thousandth of the slide
// (a tenth of a pixel on a phone) keeps a finger resting exactly on the threshold lit.
constexpr float ReadBackSlack = 1e-4f;

}  // namespace

SwipeSideIndicator::Side SwipeSideIndicator::ArmedSide(const BulletSortableObject& item) {
    if (item._maxSlideAngle == 0.0f) return Side::None;
    const float ratio = item.CurrentYaw() / item._maxSlideAngle;
    if (std::abs(ratio) < PlayerInputGameState::ConfirmRatio - ReadBackSlack) return Side::None;
    return ratio > 0.0f ? Side::Right : Side::Left;
}

void SwipeSideIndicator::OnLateUpdate() {
    const auto* item = _queue ? dynamic_cast<const BulletSortableObject*>(_queue->ActiveObject()) : nullptr;
    _side = item ? ArmedSide(*item) : Side::None;
    if (_leftCannon) _leftCannon->SetArmed(_side == Side::Left);
    if (_rightCannon) _rightCannon->SetArmed(_side == Side::Right);
}

}  // namespace Game::Object
