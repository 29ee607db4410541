// The milestone phases of the result screen: the card filling towards the next milestone and,
// when this level reaches it, the benefit dialog.

#include <algorithm>
#include <cstddef>
#include <string>

#include <fmt/format.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRect.h"
#include "Game/Data/GameData.h"
#include "Game/Data/GameModel.h"
#include "Game/Data/GameParameter.h"
#include "Game/Data/PlayerStatTypeExtensions.h"
#include "Game/UI/ILevelInPlay.h"
#include "Game/UI/ResultUI.h"

namespace Game::UI {

namespace {

// A stat's display pattern ("+{0}") with the number in place of {0}.
std::string WithValue(const std::string& pattern, std::int64_t value) {
    const std::string number = std::to_string(value);
    const std::size_t at = pattern.find("{0}");
    // A pattern without a placeholder is shown as it is, without the number; an empty one gives
    // the bare number.
    if (at == std::string::npos) return pattern.empty() ? number : pattern;
    // The 3 is the length of "{0}". "+{0}" with 5 finds it at 1 and gives "+5"; only the first
    // placeholder is replaced.
    return pattern.substr(0, at) + number + pattern.substr(at + 3);
}

}  // namespace

// Takes a share from 0 to 1 and changes only the height of the mask: 0.25 of a size of 256 is 64
// high and reads "25%".
void ResultUI::SetProgress(float progress) {
    if (_rewardMask2d) _rewardMask2d->SetSizeDelta({_rewardMask2dSize, _rewardMask2dSize * progress});
    if (_rewardProgress) _rewardProgress->SetText(Whole(progress * 100.0f) + "%");
}

// Counts this level as one step on top of milestoneBenefitsStep and fills the card from the old
// share to the new one. The result is left in _play.benefit, which stays empty on the early
// return.
Engine::Routine ResultUI::CoMilestoneCard(std::int32_t milestoneBenefitsIndex, std::int32_t milestoneBenefitsStep) {
    const std::vector<Data::MilestoneBenefitsData>& table =
        Data::GameParameter::Of(GetWorld()).MilestoneBenefits().datas();
    if (table.empty()) {
        Engine::Log::Warning("ResultUI: the milestone table is empty; no milestone card is shown");
        if (_rewardRoot) _rewardRoot->GetGameObject().SetActive(false);
        co_return;
    }
    // The remainder of a negative index is negative or zero, and a negative one would become a
    // huge table position in the cast below.
    if (milestoneBenefitsIndex < 0) {
        Engine::Log::Error(fmt::format("ResultUI: milestone index {} counts as 0", milestoneBenefitsIndex));
        milestoneBenefitsIndex = 0;
    }
    const auto n = static_cast<std::int32_t>(table.size());
    // Indexes past the end start the table over. With 4 entries, index 9 gives loop 2 and entry 1;
    // FillBenefitRows uses the loop count to raise the stats.
    _play.loopCount = milestoneBenefitsIndex / n;
    const Data::MilestoneBenefitsData& benefit = table[static_cast<std::size_t>(milestoneBenefitsIndex % n)];

    if (_rewardRoot) {
        _rewardRoot->GetGameObject().SetActive(true);
        _rewardRoot->SetAnchoredPosition({0.0f, 900.0f});
        _rewardRoot->GetTransform().SetLocalScale(glm::vec3(0.0f));
    }
    if (_rewardBg) _rewardBg->SetSpriteName(benefit.bgSprite);
    if (_reward) _reward->SetSpriteName(benefit.sprite);

    std::int32_t requiredStep = benefit.requiredStep;
    if (requiredStep < 1) {
        Engine::Log::Warning(fmt::format("ResultUI: milestone {} needs {} steps; counted as 1",
                                         milestoneBenefitsIndex, requiredStep));
        requiredStep = 1;
    }
    // Dividing as double keeps the fraction that whole numbers would lose. With 4 required steps,
    // step 2 gives 0.5 before and 0.75 after; the clamp holds negative or surplus steps within 0
    // to 1.
    const auto share = [requiredStep](double step) {
        return static_cast<float>(std::clamp(step / requiredStep, 0.0, 1.0));
    };
    const float before = share(milestoneBenefitsStep);
    // The 1 is added as a double, so the largest step cannot overflow.
    const float after = share(static_cast<double>(milestoneBenefitsStep) + 1.0);
    SetProgress(before);

    Scale(_rewardRoot, glm::vec3(2.0f));
    co_await Engine::WaitForSeconds{0.5f};

    const float effectTime = _rewardEffectTime;
    for (float d = 0.0f;;) {
        d += GetWorld().GetClock().DeltaTime();
        // Tested before the division below, and written so that a zero, negative or NaN fill time
        // leaves at once.
        if (!(d < effectTime)) break;
        SetProgress(before + (after - before) * std::clamp(d / effectTime, 0.0f, 1.0f));
        co_await Engine::NextFrame{};
    }
    // The loop stops short of the end, so the final share is set here exactly.
    SetProgress(after);
    // With 5 required steps, step 4 reaches 1 and step 3 stops at 0.8. The entry is copied, so the
    // dialog and its buttons do not depend on the table reference.
    if (after >= 1.0f) _play.benefit = benefit;
}

// Pairs stats and rows by position: spare rows are hidden, and stats beyond the last row are only
// logged.
void ResultUI::FillBenefitRows(const Data::MilestoneBenefitsData& benefit) {
    const std::size_t k = benefit.stats.size();
    if (k > _benefitsValues.size()) {
        Engine::Log::Warning(fmt::format("ResultUI: the benefit grants {} stats but the dialog has {} rows; "
                                         "the others are not shown",
                                         k, _benefitsValues.size()));
    }
    const GameModel* model = _level ? _level->ModelOrNull() : nullptr;
    const Data::GameData* data = model ? &model->Data() : nullptr;
    if (!data) Engine::Log::Warning("ResultUI: no game manager with a model; the benefit rows start from level 0");
    const Data::GameParameter& design = Data::GameParameter::Of(GetWorld());
    for (std::size_t i = 0; i < _benefitsValues.size(); ++i) {
        const MilestoneBenefitsValue& row = _benefitsValues[i];
        // Comes before the skip, so that rows left over from a larger benefit are switched off
        // too.
        if (row.root) row.root->SetActive(i < k);
        if (i >= k) continue;
        // A copy: the table itself never changes.
        Data::MilestoneBenefitsStat stat = benefit.stats[i];
        // Without a model the row starts from a stat generated at level 0.
        const Data::BaseStat player =
            data ? data->GetPlayerStat(stat.Type()) : Data::BaseStat::GenerateFrom(stat.Type(), 0);
        stat.SetBeforeStat(player);
        const std::string format = Util::PlayerStatTypeExtensions::ToDisplayFormat(stat.Type());
        // The gain, the loop modifier times the completed loops, and the player's present value. A
        // gain of 5, a modifier of 2, 3 loops and a present value of 10 make 21. The sum is 64-bit
        // so the product does not overflow.
        const std::int64_t after = static_cast<std::int64_t>(stat.Value(design)) +
                                   static_cast<std::int64_t>(stat.LoopModifier()) * _play.loopCount +
                                   player.Value(design);
        row.Setup(Util::PlayerStatTypeExtensions::ToDisplayName(stat.Type()), WithValue(format, player.Value(design)),
                  WithValue(format, after), stat.Value(design) > 0);
    }
}

// Needs _play.benefit to be set, which InitializeAndPlay checks before the call. The reference
// points into _play, so the benefit must stay there while this phase runs.
Engine::Routine ResultUI::CoBenefitDialog() {
    const Data::MilestoneBenefitsData& benefit = *_play.benefit;
    const auto k = static_cast<float>(benefit.stats.size());
    // Both heights grow with the number of stats: two of them make the dialog 888 high and the row
    // area 221.
    if (_upgradeDialogRoot) _upgradeDialogRoot->SetSizeDelta({620.0f, k * 100.0f + 688.0f});
    if (_benefitsValuesRoot) _benefitsValuesRoot->SetSizeDelta({520.0f, k * 107.0f + 7.0f});
    if (_upgradeRoot) _upgradeRoot->SetActive(true);
    if (_upgradeMilestoneBenefitsBg) _upgradeMilestoneBenefitsBg->SetSpriteName(benefit.bgSprite);
    if (_upgradeMilestoneBenefits) _upgradeMilestoneBenefits->SetSpriteName(benefit.sprite);
    FillBenefitRows(benefit);
    Show(_upgradeButton, true);
    Show(_upgradeNoThanksButton, false);
    if (_upgradeRoot) {
        Engine::Transform& root = _upgradeRoot->GetTransform();
        // Only the height starts at zero, so the dialog unfolds vertically at full width.
        root.SetLocalScale({1.0f, 0.0f, 1.0f});
        Engine::Tweens::LocalScale(root, glm::vec3(1.0f), 0.5f)->SetEase(Engine::Ease::OutBack);
    }
    co_await Engine::WaitForSeconds{0.5f};

    // The dialog's buttons do what the dialog says and nothing else: every earlier listener goes.
    _play.waitForUpgrade = true;
    if (_upgradeButton) {
        _upgradeButton->RemoveAllClickListeners();
        // The claim runs as a routine of its own; this one goes on and learns of the decision
        // through waitForUpgrade.
        _upgradeClick = _upgradeButton->ClickStream().Subscribe([this](Engine::Unit) { StartRoutine(CoClaim()); });
    }
    if (_upgradeNoThanksButton) {
        _upgradeNoThanksButton->RemoveAllClickListeners();
        _upgradeNoThanksClick = _upgradeNoThanksButton->ClickStream().Subscribe([this](Engine::Unit) { Decline(); });
    }
    co_await Engine::WaitForSeconds{1.0f};
    Show(_upgradeNoThanksButton, true);
    while (_play.waitForUpgrade) co_await Engine::NextFrame{};
    if (_upgradeRoot) _upgradeRoot->SetActive(false);
}

Engine::Routine ResultUI::CoClaim() {
    Show(_upgradeButton, false);
    Show(_upgradeNoThanksButton, false);
    bool rewarded = false;
    // The flag lives in this routine, which waits until ShowReward ends. If ShowReward returns at
    // once because another ad is playing, it stays false and counts as a failure.
    co_await ShowReward(RewardType::Milestone, [&rewarded](bool paid) { rewarded = paid; });
    // waitForUpgrade is still set, so the dialog stays open for another try or a refusal.
    if (!rewarded) {
        Show(_upgradeButton, true);
        Show(_upgradeNoThanksButton, true);
        co_return;
    }
    // Once per play: the dialog's buttons have no action left.
    _upgradeClick.Dispose();
    _upgradeNoThanksClick.Dispose();
    if (_play.onClaimBenefits) _play.onClaimBenefits(*_play.benefit);
    // Lowered after the callback, so the host hears of the claim before the gauge phase can begin.
    _play.waitForUpgrade = false;
}

// The same ending as a paid claim but without an ad: listeners go first, then the host is told,
// then the dialog routine is released.
void ResultUI::Decline() {
    Show(_upgradeButton, false);
    Show(_upgradeNoThanksButton, false);
    _upgradeClick.Dispose();
    _upgradeNoThanksClick.Dispose();
    if (_play.onNoThanksBenefits) _play.onNoThanksBenefits();
    _play.waitForUpgrade = false;
}

}  // namespace Game::UI
