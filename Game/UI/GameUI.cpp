/*
 * Shows the level, the money and the answer and level-complete effects of the game scene.
 * Initialize stores the model and subscribes the money counter to it; the level-complete animation
 * later reads the score from that stored model, and without one it counts as 0, so no star grows.
 * Both effects are coroutines that change a scale or an alpha over time through
 * GameUtil::IterateForDuration.
 */
#include "Game/UI/GameUI.h"

#include <fmt/format.h>

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Game/Data/GameModel.h"
#include "Game/Util/CachedWaitFor.h"
#include "Game/UI/CurrencyCounter.h"
#include "Game/Util/EaseUtil.h"
#include "Game/Util/GameUtil.h"

namespace Game {

using Util::EaseType;
using Util::EaseUtil;
using Util::EaseWave;
using Util::GameUtil;

Engine::Observable<glm::vec2>& GameUI::StartLevelClick() { return _startLevelButton->PointerDownStream(); }

void GameUI::Initialize(GameModel& model, bool /*isShowTutorial: the tutorial object is only exposed*/) {
    _model = &model;
    SetLevelLabel(model.LevelIndex());
    if (_levelCompleteLabel) _levelCompleteLabel->Owner().SetActive(false);
    if (_answerEffectImage) _answerEffectImage->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    _moneySubscription = model.Money().Subscribe([this](std::int64_t money) {
        if (_moneyCounter) _moneyCounter->SetDisplay(money);
    });
}

void GameUI::SetLevelLabel(std::int32_t levelIndex) {
    // Widened to 64 bits before adding 1, so the largest index cannot overflow; index 0 reads
    // "LEVEL 1".
    if (_levelLabel) _levelLabel->SetText(fmt::format("LEVEL {}", static_cast<std::int64_t>(levelIndex) + 1));
}

// The lambda holds the target by reference across frames, so the transform must outlive the
// routine.
Engine::Routine GameUI::CoGrow(Engine::Transform& target, float duration, EaseType ease) {
    co_await GameUtil::IterateForDuration(
        [&target, ease](float t) {
            target.SetLocalScale(glm::vec3(EaseUtil::Lerp(0.0f, 1.0f, t, ease)));
        },
        duration);
}

Engine::Routine GameUI::CoLevelCompleteAnimation() {
    // Rating and stars shrink to zero before the panel is activated, so they don't show at full
    // size first.
    _ratingTransform->SetLocalScale(glm::vec3(0.0f));
    for (Engine::Transform* star : _starTransforms) star->SetLocalScale(glm::vec3(0.0f));
    _aftergameUI->SetActive(true);

    co_await CoGrow(*_ratingTransform, 0.15f, EaseType::QuadOut);
    const int score = _model ? _model->AccumulatedScore() : 0;
    for (int i = 0; i < static_cast<int>(_starTransforms.size()) && i < score; ++i) {
        co_await CoGrow(*_starTransforms[static_cast<std::size_t>(i)], 0.2f, EaseType::BackOut);
        // The pause grows with the index: none after the first star, 0.05 s after the second, 0.1
        // s after the third.
        co_await Engine::WaitForSeconds{static_cast<float>(i) * 0.05f};
    }
    _levelCompleteLabel->Owner().SetActive(true);
    _levelCompleteLabel->SetLocalScale(glm::vec3(0.0f));
    co_await CoGrow(*_levelCompleteLabel, _levelCompleteDuration, EaseType::BackOut);
}

void GameUI::OnAnswerConfirmed(bool isCorrect) { StartRoutine(CoPlayAnswerEffect(isCorrect)); }

Engine::Routine GameUI::CoPlayAnswerEffect(bool isCorrect) {
    Engine::GameObject& flash = _answerEffectImage->GetGameObject();
    flash.SetActive(false);
    co_await Util::Pattern::CachedWaitFor::EndOfFrame;
    flash.SetActive(true);
    const glm::vec4 c = isCorrect ? _answerCorrectColor : _answerWrongColor;
    Engine::Image* image = _answerEffectImage;
    const float blinks = _blinkCount;
    co_await GameUtil::IterateForDuration(
        [image, c, blinks](float t) {
            // Alpha comes from the wave alone; the alpha of the configured colour has no effect.
            image->SetColor({c.r, c.g, c.b, EaseUtil::LerpWave(0.0f, 1.0f, t, EaseWave::SinOutInWave, blinks, 0.0f)});
        },
        _answerEffectDuration);
}

}  // namespace Game
