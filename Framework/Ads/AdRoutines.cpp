/*
 * Runs the ad service's shows as routines, holding interstitials back by the play clock; without
 * an ad service both routines end at once.
 */
#include "Framework/Ads/AdRoutines.h"

#include "Framework/Ads/AdService.h"
#include "Framework/Sound/SoundManager.h"
#include "Framework/Timing/PlayClock.h"

namespace Ostrel::HyperCasual {

Engine::Routine AdRoutines::CoTryShowInterstitial(float interval, AdService* adService, SoundManager* soundManager) {
    if (_playClock.InterstitialTimer() >= interval && adService) {
        if (soundManager) soundManager->StopAll(false);
        co_await adService->CoShowInterstitial();
        // The clock is told only of an ad that was shown, so a failed show does not count as one.
        if (adService->LastAdShown()) {
            _playClock.OnInterstitialShown();
            _lastInterstitialShown = true;
        }
    }
}

Engine::Routine AdRoutines::CoShowRewarded(AdService* adService) {
    if (adService) co_await adService->CoShowRewarded();
}

}  // namespace Ostrel::HyperCasual
