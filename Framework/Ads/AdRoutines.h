#pragma once

#include "Engine/Routines/Routine.h"

namespace Ostrel {
class SoundManager;
}

namespace Ostrel::HyperCasual {

class AdService;
class PlayClock;

// The full-screen ads the system service offers the game, as step routines over the ad service:
// an interstitial once enough play has passed since the last one shown, and a rewarded ad.
class AdRoutines {
public:
    // The play clock, which must outlive this object, times the interstitials.
    explicit AdRoutines(PlayClock& playClock) : _playClock(playClock) {}

    // Shows an interstitial when at least `interval` seconds of play have passed since the last
    // one shown, silencing the sound first (with its fade); LastInterstitialShown tells the outcome.
    Engine::Routine CoTryShowInterstitial(float interval, AdService* adService, SoundManager* soundManager);
    // Shows a rewarded ad; the ad service's LastRewardedReceived tells afterwards whether it paid.
    static Engine::Routine CoShowRewarded(AdService* adService);

    bool LastInterstitialShown() const { return _lastInterstitialShown; }
    void SetLastInterstitialShown(bool shown) { _lastInterstitialShown = shown; }

private:
    PlayClock& _playClock;
    bool _lastInterstitialShown = false;
};

}  // namespace Ostrel::HyperCasual
