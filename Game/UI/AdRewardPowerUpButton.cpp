/*
 * Runs the cycle of a rewarded ad button. Init finds the services and the button, OnUpdate passes
 * changes in ad readiness to SetButton, and a press starts the ad routine, whose callback picks
 * the outcome hook. The playing flag spans press to callback and blocks a second ad meanwhile.
 */
#include "Game/UI/AdRewardPowerUpButton.h"

#include <fmt/format.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Engine/UI/Button.h"
#include "Framework/Ads/IAdHelper.h"
#include "Game/UI/ILevelInPlay.h"
#include "Game/Util/ServiceLocator.h"

namespace Game::UI {

void AdRewardPowerUpButton::Init() {
    const auto& services = GetWorld().Services();
    _level = services.Resolve<ILevelInPlay>();
    adHelper = services.Resolve<IAdHelper>();
    if (!adHelper) {
        Engine::Log::Warning(fmt::format("AdRewardPowerUpButton '{}': no ad helper in the scene; the button stays off",
                                         GetGameObject().Name()));
    }

    button = GetGameObject().GetComponent<Engine::Button>();
    // Dropping the earlier subscription lets Init run again without one press being handled twice.
    _onClickSub.Dispose();
    if (button) {
        _onClickSub = button->ClickStream().Subscribe([this](Engine::Unit) { OnButtonClicked(); });
    } else {
        Engine::Log::Warning(fmt::format("AdRewardPowerUpButton '{}' has no button on its object: it cannot be pressed",
                                         GetGameObject().Name()));
    }
    // SetButton is virtual, so a subclass's override already runs here, during the base Init.
    SetButton(_wasRewardReady);
}

GameModel* AdRewardPowerUpButton::model() const { return _level ? _level->ModelOrNull() : nullptr; }

void AdRewardPowerUpButton::OnUpdate() {
    if (!adHelper) return;
    const bool ready = adHelper->IsRewardReady();
    // Only a change gets through, so SetButton is not called every frame.
    if (ready == _wasRewardReady) return;
    SetButton(ready);
    _wasRewardReady = ready;
}

void AdRewardPowerUpButton::OnButtonClicked() {
    if (_isRewardPlaying.Value() || !adHelper) return;
    // Raised before the routine starts, so a callback that comes at once still finds the flag set
    // and its clearing is not overwritten.
    _isRewardPlaying.SetValue(true);
    const Engine::RoutineHandle show =
        StartRoutine(adHelper->CoShowRewardIfNeeded(RewardType::Bullet, [this](bool rewarded) {
            // Cleared before the hooks run, so they already see the ad as over.
            _isRewardPlaying.SetValue(false);
            if (rewarded) {
                OnRewardCompleted();
            } else {
                OnRewardCancelled();
            }
        }));
    // Refused (the object went inactive under the press): nothing plays, so nothing is waited for.
    if (!show.IsValid()) _isRewardPlaying.SetValue(false);
}

void AdRewardPowerUpButton::SetButton(bool isActive) {
    if (button) button->SetInteractable(isActive);
}

void AdRewardPowerUpButton::OnDestroy() { _onClickSub.Dispose(); }

}  // namespace Game::UI
