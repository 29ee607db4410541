#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Reactive/Observable.h"
#include "Engine/Reactive/Subscription.h"
#include "Game/Util/EaseType.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Game {

class GameModel;

namespace UI {
class CurrencyCounter;
}

// The game scene's heads-up display: level label, money counter, the pre-game and after-game
// panels with the star rating and the level-complete label, and the answer flash. The game
// states switch its panels and start its animations; it follows the model's money.
class GameUI : public Engine::Component {
public:
    // Scene references and data.
    Engine::Text* _levelLabel = nullptr;
    UI::CurrencyCounter* _moneyCounter = nullptr;
    Engine::GameObject* _pregameUI = nullptr;
    Engine::Button* _startLevelButton = nullptr;
    Engine::Image* _answerEffectImage = nullptr;
    glm::vec4 _answerCorrectColor{0.0f, 1.0f, 0.0f, 1.0f};
    glm::vec4 _answerWrongColor{1.0f, 0.0f, 0.0f, 1.0f};
    float _answerEffectDuration = 1.0f;
    float _blinkCount = 5.0f;
    Engine::Transform* _levelCompleteLabel = nullptr;
    float _levelCompleteDuration = 0.35f;
    Engine::GameObject* _aftergameUI = nullptr;
    Engine::Transform* _ratingTransform = nullptr;
    std::vector<Engine::Transform*> _starTransforms;
    Engine::GameObject* _tutorialObject = nullptr;

    Engine::GameObject* PregameUI() const { return _pregameUI; }
    Engine::GameObject* AftergameUI() const { return _aftergameUI; }
    Engine::GameObject* TutorialObject() const { return _tutorialObject; }
    Engine::Observable<glm::vec2>& StartLevelClick();

    void Initialize(GameModel& model, bool isShowTutorial);
    void SetLevelLabel(std::int32_t levelIndex);
    Engine::Routine CoLevelCompleteAnimation();
    void OnAnswerConfirmed(bool isCorrect);
    Engine::Routine CoPlayAnswerEffect(bool isCorrect);

private:
    static Engine::Routine CoGrow(Engine::Transform& target, float duration, Util::EaseType ease);

    GameModel* _model = nullptr;
    Engine::Subscription _moneySubscription;
};

}  // namespace Game
