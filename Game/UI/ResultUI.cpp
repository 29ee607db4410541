/*
 * Runs one play of the result screen as a single routine. InitializeAndPlay resets the state in
 * _play, hides the card, dialog and gauge, then awaits the phases one after another, so each
 * starts only when the one before it has returned. The card phase decides about the dialog by
 * leaving a benefit in _play or not. The buttons of the dialog and the gauge act through the same
 * _play, and their ads go through ShowReward, which lets one ad run at a time. OnUpdate meanwhile
 * keeps the ad buttons in step with the ad helper.
 */
#include "Game/UI/ResultUI.h"

#include <cmath>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "Engine/Camera/Material.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRect.h"
#include "Game/UI/ILevelInPlay.h"

namespace Game::UI {

namespace {

constexpr float PopTime = 0.5f;  // seconds of every pop-in and pop-out

// The look of a reward button while no ad is ready.
std::shared_ptr<const Engine::Material> Greyed() {
    // Built on the first call and shared by all greyed images; it is const because a change would
    // show on each of them.
    static const auto material = [] {
        auto m = std::make_shared<Engine::Material>();
        m->name = "ResultUI.Greyed";
        m->grayscale = true;
        return m;
    }();
    return material;
}

// The money base as the screen can pay it: whole money from 0 to the largest 32-bit amount.
float SanitisedMoney(float getMoneyBase) {
    // NaN needs its own test: it compares false with everything and would pass both range checks.
    if (std::isnan(getMoneyBase) || getMoneyBase < 0.0f) {
        Engine::Log::Error(fmt::format("ResultUI: the level's money ({}) is no amount; it pays 0", getMoneyBase));
        return 0.0f;
    }
    constexpr float Largest = static_cast<float>(std::numeric_limits<std::int32_t>::max());
    if (getMoneyBase > Largest) {
        Engine::Log::Warning(fmt::format("ResultUI: the level's money ({}) is held at {}", getMoneyBase, Largest));
        return Largest;
    }
    return getMoneyBase;
}

}  // namespace

// Rounding comes first because the format alone rounds halves to even: 2.5 gives "3" here, not
// "2". Adding 0.0 turns a negative zero into a plain one, so -0.3 reads "0" and not "-0".
std::string ResultUI::Whole(double amount) { return fmt::format("{:.0f}", std::round(amount) + 0.0); }

void ResultUI::OnStart() {
    _level = GetWorld().Services().Resolve<ILevelInPlay>();
    _adHelper = GetWorld().Services().Resolve<IAdHelper>();
}

void ResultUI::OnUpdate() {
    if (_adHelper) SetRewardButtonsReady(_adHelper->IsRewardReady());
}

void ResultUI::OnDisable() {
    // Hiding the screen stops its routines, an ad show among them.
    _isRewardPlaying = false;
    // The swing lives in the tween manager, not in a routine, so it has to be stopped separately.
    StopSwing();
}

void ResultUI::SetRewardButtonsReady(bool ready) {
    for (Engine::Button* button : {_getRewardMoneyButton, _upgradeButton}) {
        if (button) button->SetInteractable(ready);
    }
    // _buttonsReady starts empty, so the first call always gets past this line and sets the look;
    // later calls walk the children only when readiness changes.
    if (_buttonsReady == ready) return;
    _buttonsReady = ready;
    // Out of reach, the buttons turn grey, their badges with them.
    for (Engine::Button* button : {_getRewardMoneyButton, _upgradeButton}) {
        if (!button) continue;
        std::vector<Engine::Graphic*> graphics;
        button->GetGameObject().GetComponentsInChildren(graphics, true);
        for (Engine::Graphic* graphic : graphics) {
            // Only images take the material; texts on the button keep theirs.
            if (dynamic_cast<Engine::Image*>(graphic)) graphic->SetMaterial(ready ? nullptr : Greyed());
        }
    }
}

Engine::Routine ResultUI::InitializeAndPlay(std::int32_t milestoneBenefitsIndex, std::int32_t milestoneBenefitsStep,
                                            float getMoneyBase, ClaimBenefits onClaimBenefits,
                                            std::function<void()> onNoThanksBenefits,
                                            std::function<void()> gotoNextLevel,
                                            std::function<void(float)> onGetMoney) {
    // A fresh Play drops the benefit, wait flag and callbacks of the previous play; it must come
    // before the fields are filled.
    _play = Play{};
    _play.moneyBase = SanitisedMoney(getMoneyBase);
    _play.onClaimBenefits = std::move(onClaimBenefits);
    _play.onNoThanksBenefits = std::move(onNoThanksBenefits);
    _play.gotoNextLevel = std::move(gotoNextLevel);
    _play.onGetMoney = std::move(onGetMoney);
    for (Engine::Subscription* click : {&_upgradeClick, &_upgradeNoThanksClick, &_multiplyClick, &_takeClick}) {
        click->Dispose();
    }

    GetGameObject().SetActive(true);
    if (_rewardRoot) _rewardRoot->GetGameObject().SetActive(false);
    if (_upgradeRoot) _upgradeRoot->SetActive(false);
    if (_gaugeRoot) _gaugeRoot->SetActive(false);

    co_await CoMoneyPhase();
    co_await CoMilestoneCard(milestoneBenefitsIndex, milestoneBenefitsStep);
    if (_play.benefit) co_await CoBenefitDialog();
    co_await CoGaugePhase();
}

Engine::Routine ResultUI::CoMoneyPhase() {
    if (_getMoney) _getMoney->SetText(fmt::format("GET ${}!!", Whole(_play.moneyBase)));
    if (_getMoneyRoot) _getMoneyRoot->GetTransform().SetLocalScale(glm::vec3(0.0f));
    Scale(_getMoneyRoot, glm::vec3(1.0f));
    // Counted from the start of the pop-in: 0.5 s of growing, then about 2 s at full size. The
    // pop-out is not awaited, so the next phase begins while the panel shrinks.
    co_await Engine::WaitForSeconds{2.5f};
    Scale(_getMoneyRoot, glm::vec3(0.0f));
}

Engine::Routine ResultUI::ShowReward(RewardType rewardType, std::function<void(bool)> onReward) {
    // onReward is not called here, so a caller must start from "not rewarded".
    if (_isRewardPlaying) co_return;
    // Raised before the first wait, so a second call in the same frame already finds it set.
    // OnDisable lowers it when the routine is stopped midway.
    _isRewardPlaying = true;
    co_await Engine::NextFrame{};
    co_await Engine::EndOfFrame{};
    if (_adHelper) {
        Engine::Routine show = _adHelper->CoShowRewardIfNeeded(rewardType, std::move(onReward));
        co_await show;
    } else {
        Engine::Log::Error("ResultUI: no ad helper in this scene; the reward is not paid");
        if (onReward) onReward(false);
    }
    _isRewardPlaying = false;
}

void ResultUI::Scale(Engine::UIRect* rect, const glm::vec3& to) {
    if (!rect) return;
    Engine::Tweens::LocalScale(rect->GetTransform(), to, PopTime)->SetEase(Engine::Ease::OutBack);
}

void ResultUI::Show(Engine::Button* button, bool shown) {
    if (button) button->GetGameObject().SetActive(shown);
}

}  // namespace Game::UI
