// The multiplier gauge of the result screen: the swinging needle, the amount it offers, and the
// two ways to finish the screen (multiply by watching an ad, or take the plain amount).

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRect.h"
#include "Game/UI/ResultUI.h"

namespace Game::UI {

namespace {

// A swing shorter than this is no swing a player can see (and a zero one would never move).
constexpr float ShortestSwing = 0.05f;

}  // namespace

double ResultUI::Paid(std::int32_t multiplier) const {
    constexpr double Largest = std::numeric_limits<std::int32_t>::max();
    const double paid = static_cast<double>(_play.moneyBase) * multiplier;
    if (!(paid >= 0.0)) return 0.0;
    return std::min(paid, Largest);
}

Engine::Routine ResultUI::CoGaugePhase() {
    if (_rewardRoot) {
        Scale(_rewardRoot, glm::vec3(1.0f));
        Engine::UIRect* card = _rewardRoot;
        const glm::vec2 from = card->AnchoredPosition();
        Engine::TweenManager::Of(GetWorld())
            .Add(std::make_shared<Engine::Tween>(&card->GetGameObject(), 0.5f,
                                                 [card, from](float t) {
                                                     card->SetAnchoredPosition({from.x, from.y + (700.0f - from.y) * t});
                                                 }))
            ->SetEase(Engine::Ease::OutBack);
    }
    // Not the zero of the original sequence: a multiplier of 0 would pay nothing for an ad when
    // no zone lies under the needle (a gauge without zones, say). It stays at x1 then.
    _multiplier = 1;
    StartSwing(true);

    // Like the dialog's, the gauge's buttons keep only the listeners set here.
    if (_gaugeRoot) _gaugeRoot->SetActive(true);
    Show(_getRewardMoneyButton, true);
    if (_getRewardMoneyButton) {
        _getRewardMoneyButton->RemoveAllClickListeners();
        _multiplyClick = _getRewardMoneyButton->ClickStream().Subscribe([this](Engine::Unit) {
            StopSwing();
            Show(_getRewardMoneyButton, false);
            Show(_moneyNoThanksButton, false);
            StartRoutine(CoMultiply());
        });
    }
    Show(_moneyNoThanksButton, false);
    if (_moneyNoThanksButton) {
        _moneyNoThanksButton->RemoveAllClickListeners();
        _takeClick = _moneyNoThanksButton->ClickStream().Subscribe([this](Engine::Unit) { Take(); });
    }
    co_await Engine::WaitForSeconds{1.0f};
    Show(_moneyNoThanksButton, true);
}

void ResultUI::StartSwing(bool foldAngle) {
    StopSwing();
    if (!_gaugesCursor) return;
    Engine::Transform* cursor = _gaugesCursor;
    const glm::vec3 euler = cursor->LocalEulerAngles();
    const float from = _gagueMin;
    const float to = _gagueMax;
    cursor->SetLocalEulerAngles({euler.x, euler.y, from});
    ReadNeedle(foldAngle);
    if (!std::isfinite(from) || !std::isfinite(to) || from == to) {
        Engine::Log::Warning(fmt::format("ResultUI: the gauge swings from {} to {} degrees; the needle rests", from, to));
        return;
    }
    float moveTime = _gaugeMoveTime;
    if (!(moveTime >= ShortestSwing)) {
        Engine::Log::Warning(fmt::format("ResultUI: a swing of {} s is held at {} s", moveTime, ShortestSwing));
        moveTime = ShortestSwing;
    }
    _swing = Engine::TweenManager::Of(GetWorld())
                 .Add(std::make_shared<Engine::Tween>(&cursor->Owner(), moveTime, [cursor, euler, from, to](float t) {
                     cursor->SetLocalEulerAngles({euler.x, euler.y, from + (to - from) * t});
                 }));
    _swing->SetEase(Engine::Ease::Linear)
        .SetLoops(-1, Engine::LoopType::Yoyo)
        .OnUpdate([this, foldAngle] { ReadNeedle(foldAngle); });
}

void ResultUI::StopSwing() {
    if (_swing) _swing->Kill();
    _swing.reset();
}

void ResultUI::ReadNeedle(bool foldAngle) {
    if (!_gaugesCursor) return;
    // The needle's angle from 0 to 360 degrees; folded, how far it leans from the centre.
    float angle = std::fmod(_gaugesCursor->LocalEulerAngles().z, 360.0f);
    if (angle < 0.0f) angle += 360.0f;
    const float compared = foldAngle ? (angle > 180.0f ? 360.0f - angle : angle) : angle;
    _multiplier = GaugeValue::MultiplierAt(_valueSet, compared, _multiplier);
    // The first swing offers "+amount"; a swing after a failed ad shows the plain amount.
    if (_getRewardMoney) _getRewardMoney->SetText((foldAngle ? "+" : "") + Whole(Paid(_multiplier)));
}

Engine::Routine ResultUI::CoMultiply() {
    bool rewarded = false;
    co_await ShowReward(RewardType::Money, [&rewarded](bool paid) { rewarded = paid; });
    if (!rewarded) {
        Show(_getRewardMoneyButton, true);
        Show(_moneyNoThanksButton, true);
        StartSwing(false);
        co_return;
    }
    Finish(static_cast<float>(Paid(_multiplier)));
}

void ResultUI::Take() {
    StopSwing();
    Show(_getRewardMoneyButton, false);
    Show(_moneyNoThanksButton, false);
    Finish(_play.moneyBase);
}

void ResultUI::Finish(float amount) {
    // Once per play: the gauge's buttons have no action left.
    _multiplyClick.Dispose();
    _takeClick.Dispose();
    if (_rewardRoot) _rewardRoot->GetGameObject().SetActive(false);
    if (_gaugeRoot) _gaugeRoot->SetActive(false);
    Show(_getRewardMoneyButton, false);
    Show(_moneyNoThanksButton, false);
    if (_play.onGetMoney) _play.onGetMoney(amount);
    if (_play.gotoNextLevel) _play.gotoNextLevel();
    // Last: hiding the screen stops its routines, the one that may be running this.
    GetGameObject().SetActive(false);
}

}  // namespace Game::UI
