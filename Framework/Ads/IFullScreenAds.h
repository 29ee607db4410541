#pragma once

#include "Engine/Routines/Routine.h"

namespace Ostrel::HyperCasual {

// The framework's full-screen ads as the game's ad helper asks for them; the system service
// answers, with its interstitial pacing and the store review that may take an interstitial's
// place.
class IFullScreenAds {
public:
    virtual bool RewardedReady() const = 0;
    virtual bool InterstitialReady() const = 0;
    // A full-screen ad is on the screen.
    virtual bool AdPlaying() const = 0;
    virtual void LoadRewarded() = 0;
    // Shows a rewarded ad; LastRewardedReceived tells afterwards whether it paid.
    virtual Engine::Routine CoShowRewarded() = 0;
    virtual bool LastRewardedReceived() const = 0;
    // An interstitial (or the store review, once) when at least `interval` seconds of play have
    // passed since the last interstitial shown.
    virtual Engine::Routine CoTryShowInterstitial(float interval) = 0;

protected:
    ~IFullScreenAds() = default;
};

}  // namespace Ostrel::HyperCasual
