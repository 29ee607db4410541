#include "Framework/Ads/AdHelper.h"

#include <utility>

#include "Engine/Log/Log.h"
#include "Framework/Ads/IFullScreenAds.h"
#include "Framework/Ads/ScalabilityAdWrapper.h"

namespace Game {

void AdHelper::Init(Ostrel::HyperCasual::IFullScreenAds* systemService,
                    Ostrel::HyperCasual::ScalabilityAdWrapper* scalabilityAdWrapper) {
    _systemService = systemService;
    _scalabilityAdWrapper = scalabilityAdWrapper;
}

bool AdHelper::IsRewardReady() const { return _systemService && _systemService->RewardedReady(); }

bool AdHelper::IsInterstitialReady() const { return _systemService && _systemService->InterstitialReady(); }

void AdHelper::OnStart() { StartRoutine(LoadRewardAfterInterstitial()); }

Engine::Routine AdHelper::LoadRewardAfterInterstitial() {
    // The composition root may hand over the system service after this starts: until then the
    // interstitial counts as not ready. A product without an interstitial never gets here past
    // the wait, and so never loads a rewarded ad.
    while (!IsInterstitialReady()) co_await Engine::NextFrame{};
    _systemService->LoadRewarded();
}

Engine::Routine AdHelper::CoShowRewardIfNeeded(RewardType rewardType, std::function<void(bool)> rewardComplete) {
    const auto complete = [&rewardComplete](bool rewarded) {
        if (rewardComplete) rewardComplete(rewarded);
    };
    co_await Engine::NextFrame{};
    if (!IsRewardReady()) {
        Engine::Log::Message("[Main.CoShowRewardIfNeeded] reward準備未完了");
        complete(false);
        co_return;
    }
    // The ad service ignores a show asked for while a full-screen ad plays, and its reward flag
    // then still belongs to that other show: this call has shown nothing and earned nothing.
    if (_systemService->AdPlaying()) {
        Engine::Log::Message("[Main.CoShowRewardIfNeeded] reward取得失敗");
        complete(false);
        co_return;
    }
    co_await _systemService->CoShowRewarded();
    _systemService->LoadRewarded();
    if (_systemService->LastRewardedReceived()) {
        Engine::Log::Message("[Main.CoShowRewardIfNeeded] reward取得成功");
        complete(true);
        if (_scalabilityAdWrapper) _scalabilityAdWrapper->OnReward(rewardType);
    } else {
        Engine::Log::Message("[Main.CoShowRewardIfNeeded] reward取得失敗");
        complete(false);
    }
}

Engine::Routine AdHelper::CoShowInterstitialIfNeeded(float minInterval) {
    if (_systemService) co_await _systemService->CoTryShowInterstitial(minInterval);
}

}  // namespace Game
