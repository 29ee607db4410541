#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Reactive/Subscription.h"
#include "Framework/Ads/IAdHelper.h"
#include "Game/Data/MilestoneBenefitsData.h"
#include "Game/UI/GaugeValue.h"
#include "Game/UI/MilestoneBenefitsValue.h"

namespace Engine {
class Button;
class Image;
class Text;
class Tween;
class UIRect;
}  // namespace Engine

namespace Game {

class ILevelInPlay;

namespace UI {

// The end-of-level result screen of a reward-driven flow, played as one routine in three phases:
// the level's money pops up; a milestone card fills towards the next milestone benefit and, when
// this level reaches it, a dialog offers the benefit for a rewarded ad, with a way to decline
// that appears a second later; then a swinging gauge lets the player multiply the money by
// watching another ad, or take the plain amount.
//
// The screen never changes progress: it reports each decision through its host's callbacks
// (any of them may be empty, each comes at most once per play, and gotoNextLevel always right
// after onGetMoney). Amounts that make no sense are mended with a log line rather than shown: a
// negative or NaN money base pays 0, money times the multiplier stops at the largest 32-bit
// amount, an empty milestone table skips the card, a required step below 1 counts as 1, and a
// gauge without zones (or with the needle beyond them) multiplies by 1.
class ResultUI : public Engine::Component {
public:
    using ClaimBenefits = std::function<void(const Data::MilestoneBenefitsData&)>;

    // Scene references and data. The money panel:
    Engine::UIRect* _getMoneyRoot = nullptr;
    Engine::Text* _getMoney = nullptr;
    // The milestone card, with the rectangle its progress fill takes up:
    Engine::UIRect* _rewardRoot = nullptr;
    Engine::Image* _rewardBg = nullptr;
    Engine::Image* _reward = nullptr;
    Engine::UIRect* _rewardMask2d = nullptr;
    float _rewardMask2dSize = 256.0f;
    Engine::Text* _rewardProgress = nullptr;
    float _rewardEffectTime = 1.0f;  // seconds of the fill
    // The milestone benefit dialog:
    Engine::GameObject* _upgradeRoot = nullptr;
    Engine::UIRect* _upgradeDialogRoot = nullptr;
    Engine::Image* _upgradeMilestoneBenefitsBg = nullptr;
    Engine::Image* _upgradeMilestoneBenefits = nullptr;
    Engine::UIRect* _benefitsValuesRoot = nullptr;
    std::vector<MilestoneBenefitsValue> _benefitsValues;
    Engine::Button* _upgradeButton = nullptr;
    Engine::Button* _upgradeNoThanksButton = nullptr;
    // The multiplier gauge; the needle swings between the two angles (degrees about its z axis):
    Engine::Image* _gaugeImage = nullptr;
    Engine::GameObject* _gaugeRoot = nullptr;
    Engine::Transform* _gaugesCursor = nullptr;
    float _gagueMin = -28.0f;
    float _gagueMax = 28.0f;
    std::vector<GaugeValue> _valueSet;  // from the centre outward
    Engine::Text* _getRewardMoney = nullptr;
    Engine::Button* _getRewardMoneyButton = nullptr;
    Engine::Button* _moneyNoThanksButton = nullptr;
    float _gaugeMoveTime = 1.0f;  // seconds of one swing

    // Plays the whole screen. The routine ends once the gauge is up; its buttons finish the screen.
    Engine::Routine InitializeAndPlay(std::int32_t milestoneBenefitsIndex, std::int32_t milestoneBenefitsStep,
                                      float getMoneyBase, ClaimBenefits onClaimBenefits,
                                      std::function<void()> onNoThanksBenefits, std::function<void()> gotoNextLevel,
                                      std::function<void(float)> onGetMoney);
    // Shows one rewarded ad and passes whether it paid to onReward; does nothing (and calls
    // nothing) while another ad of this screen is playing.
    Engine::Routine ShowReward(RewardType rewardType, std::function<void(bool)> onReward);

    bool IsRewardPlaying() const { return _isRewardPlaying; }
    // The multiplier under the needle, as the gauge shows it.
    std::int32_t Multiplier() const { return _multiplier; }

    // Texts of whole amounts: "{0:F0}" of the amount (rounded, halves away from zero).
    static std::string Whole(double amount);

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    // What one play is about, kept for the buttons that outlive its routine.
    struct Play {
        float moneyBase = 0.0f;
        std::optional<Data::MilestoneBenefitsData> benefit;
        std::int32_t loopCount = 0;
        bool waitForUpgrade = false;
        ClaimBenefits onClaimBenefits;
        std::function<void()> onNoThanksBenefits;
        std::function<void()> gotoNextLevel;
        std::function<void(float)> onGetMoney;
    };

    // The phases (ResultUIMilestone.cpp, ResultUIGauge.cpp).
    Engine::Routine CoMoneyPhase();
    // Fills the card; says through _play.benefit whether the milestone is reached (kept) or not.
    Engine::Routine CoMilestoneCard(std::int32_t milestoneBenefitsIndex, std::int32_t milestoneBenefitsStep);
    Engine::Routine CoBenefitDialog();
    void FillBenefitRows(const Data::MilestoneBenefitsData& benefit);
    Engine::Routine CoClaim();
    void Decline();
    Engine::Routine CoGaugePhase();
    void StartSwing(bool foldAngle);
    void StopSwing();
    void ReadNeedle(bool foldAngle);
    Engine::Routine CoMultiply();
    void Take();
    void Finish(float amount);
    // The money the gauge pays at a multiplier, held within the 32-bit range.
    double Paid(std::int32_t multiplier) const;

    void SetProgress(float progress);
    void Scale(Engine::UIRect* rect, const glm::vec3& to);
    static void Show(Engine::Button* button, bool shown);
    void SetRewardButtonsReady(bool ready);

    ILevelInPlay* _level = nullptr;
    IAdHelper* _adHelper = nullptr;
    bool _isRewardPlaying = false;
    std::optional<bool> _buttonsReady;
    Play _play;
    std::int32_t _multiplier = 1;
    std::shared_ptr<Engine::Tween> _swing;
    // One click listener per button, replaced whenever the button gets a new action.
    Engine::Subscription _upgradeClick;
    Engine::Subscription _upgradeNoThanksClick;
    Engine::Subscription _multiplyClick;
    Engine::Subscription _takeClick;
};

}  // namespace UI

}  // namespace Game
