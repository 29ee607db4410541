/*
 * Runs a full-screen ad's load cycle as arithmetic on one timer, reading what differs between
 * formats from constant rows of names and SDK member pointers. The owner drives a slot in order:
 * CountDown until it returns true, then Load, then PollReady until the ad is there. A failed load
 * goes through OnLoadFailed, which puts the slot back in the queue.
 */
#include "Framework/Ads/FullScreenAdSlot.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "Engine/Log/Log.h"
#include "Framework/Analytics/EventNames.h"
#include "Framework/Keys/AdKeys.h"
#include "Framework/Util/SdkBoundary.h"
#include "Sdk/Ads/MediationSdk.h"

namespace Ostrel::HyperCasual {

using Sdk::Ads::MediationSdk;

const FullScreenAdFormat InterstitialAdFormat{
    .logName = "Interstitial",
    .placement = "interstitial",
    .displayFailedError = "AddService.InterstitialDisplayFailed",
    .notReadyEvent = EventNames::InterstitialNotReady,
    .loadMessage = "",
    .loadsOnRequest = false,
    .adUnitId = &AdKeys::MaxInterstitialAdUnitId,
    .load = &MediationSdk::LoadInterstitial,
    .isReady = &MediationSdk::IsInterstitialReady,
    .show = &MediationSdk::ShowInterstitial,
    .hidden = &MediationSdk::InterstitialHidden,
    .displayFailed = &MediationSdk::InterstitialDisplayFailed,
    .revenuePaid = &MediationSdk::InterstitialRevenuePaid,
    .loadFailed = &MediationSdk::InterstitialLoadFailed,
    .clicked = &MediationSdk::InterstitialClicked,
    .rewardReceived = nullptr,
};

const FullScreenAdFormat RewardedAdFormat{
    .logName = "Rewarded",
    .placement = "rewarded",
    .displayFailedError = "AddService.RewardedDisplayFailed",
    .notReadyEvent = "",
    .loadMessage = "LoadRewarded",
    .loadsOnRequest = true,
    .adUnitId = &AdKeys::MaxRewardedAdUnitId,
    .load = &MediationSdk::LoadRewardedAd,
    .isReady = &MediationSdk::IsRewardedAdReady,
    .show = &MediationSdk::ShowRewardedAd,
    .hidden = &MediationSdk::RewardedHidden,
    .displayFailed = &MediationSdk::RewardedDisplayFailed,
    .revenuePaid = &MediationSdk::RewardedRevenuePaid,
    .loadFailed = &MediationSdk::RewardedLoadFailed,
    .clicked = &MediationSdk::RewardedClicked,
    .rewardReceived = &MediationSdk::RewardedReceivedReward,
};

void FullScreenAdSlot::ReadAdUnitId(const AdKeys& keys) { _adUnitId = (keys.*_format.adUnitId)(); }

bool FullScreenAdSlot::CountDown(float dt) {
    if (!Queued()) return false;
    // The last step may overshoot zero, which still counts as loading: LoadSoon less a 0.016 s
    // frame leaves -0.015.
    _timer -= dt;
    return _timer <= 0.0f;
}

void FullScreenAdSlot::Load(bool reachable, MediationSdk& sdk, SdkBoundary& boundary) {
    if (!reachable) {
        // Clearing the count first makes OnLoadFailed count one failure, so an offline retry waits
        // 2 seconds however many went before.
        _failCount = 0;
        OnLoadFailed();
        return;
    }
    if (!_format.loadMessage.empty()) Engine::Log::Message(std::string(_format.loadMessage));
    // Marked as loading before the SDK is called, so that a failure during the call can set its
    // back-off without being overwritten.
    _timer = 0.0f;
    // A request the SDK refused by throwing is a failed load: it is retried after its back-off.
    if (!boundary.Run([&] { (sdk.*_format.load)(_adUnitId); })) OnLoadFailed();
}

bool FullScreenAdSlot::PollReady(MediationSdk& sdk, SdkBoundary& boundary) {
    bool ready = false;
    // A poll that throws leaves ready false, and the slot stays as it was.
    if (!_adUnitId.empty()) boundary.Run([&] { ready = (sdk.*_format.isReady)(_adUnitId); });
    if (!ready) return false;
    _failCount = 0;
    _timer = LoadReady;
    return true;
}

void FullScreenAdSlot::OnLoadFailed() {
    if (_failCount < std::numeric_limits<int>::max()) ++_failCount;
    // Failures 1, 2 and 3 wait 2, 4 and 8 seconds; from the sixth on it is 64. Capping the
    // exponent also keeps the shift within an int.
    _timer = static_cast<float>(1 << std::min(_failCount, MaxBackOffExponent));
    Engine::Log::Message(fmt::format("{} Load Failed: {} t={}", _format.logName, _failCount, _timer));
}

}  // namespace Ostrel::HyperCasual
