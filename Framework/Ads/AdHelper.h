#pragma once

#include <functional>
#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/Routines/Routine.h"
#include "Framework/Ads/IAdHelper.h"

namespace Ostrel::HyperCasual {
class IFullScreenAds;
class ScalabilityAdWrapper;
}  // namespace Ostrel::HyperCasual

namespace Game {

// The game's rewarded ads, over the system service's ad service. It asks for the first rewarded
// ad only once the first interstitial has loaded (so the two loads do not compete at start),
// asks for the next one after every show, and tells the level-paced ad wrapper of each granted
// reward, which sends its attribution event.
//
// A component of the game scene; the composition root registers it as IAdHelper and hands it
// the system service and the wrapper on its first frame (Init). Until then it reports nothing
// ready.
class AdHelper : public Engine::Component, public IAdHelper {
public:
    // A show for a reward type, as CoShowRewardIfNeeded is one.
    using ShowRewardIfNeeded = std::function<Engine::Routine(RewardType, std::function<void(bool)>)>;

    AdHelper() = default;
    std::unique_ptr<Engine::Component> Clone() const override { return std::unique_ptr<AdHelper>(new AdHelper(*this)); }

    // Either may be null: without a system service nothing is ever ready, without a wrapper no
    // reward event is sent.
    void Init(Ostrel::HyperCasual::IFullScreenAds* systemService,
              Ostrel::HyperCasual::ScalabilityAdWrapper* scalabilityAdWrapper);

    bool IsRewardReady() const override;
    bool IsInterstitialReady() const;
    Engine::Routine CoShowRewardIfNeeded(RewardType rewardType, std::function<void(bool)> rewardComplete) override;

    // Between two levels: the store review once play has gone on long enough (the system
    // service's setting; it then takes the interstitial's place), else an interstitial when one is
    // ready and at least minInterval seconds of play have passed since the last one was shown.
    Engine::Routine CoShowInterstitialIfNeeded(float minInterval = 0.0f);

protected:
    // The references are the running scene's; a copy waits for its own Init.
    AdHelper(const AdHelper& other) : Engine::Component(other), IAdHelper(other) {}

    void OnStart() override;

private:
    Engine::Routine LoadRewardAfterInterstitial();

    Ostrel::HyperCasual::IFullScreenAds* _systemService = nullptr;
    Ostrel::HyperCasual::ScalabilityAdWrapper* _scalabilityAdWrapper = nullptr;
};

}  // namespace Game
