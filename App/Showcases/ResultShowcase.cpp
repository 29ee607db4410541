// The "result" showcase: the end-of-level result screen over the player's real progress, for a
// sample level that earned 240 money. The money pops up, the milestone card fills one step
// towards the next milestone benefit (and, on the step that reaches it, the dialog offers the
// benefit for a rewarded ad), then the multiplier gauge swings. The host applies every decision
// to the progress file, sends the paid money flying to the counter as reward pop-ups, and plays
// the screen again with the new progress, as the game moves on to its next level.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "App/Showcases/Showcase.h"
#include "App/Showcases/ShowcaseHost.h"
#include "Engine/Camera/Camera.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRect.h"
#include "Framework/UI/UiBuild.h"
#include "Game/Flow/UiPieces.h"
#include "Game/Data/GameModel.h"
#include "Game/Data/GameParameter.h"
#include "Game/Flow/GameManager.h"
#include "Game/Flow/GameScene.h"
#include "Game/Flow/ResultScreenBuilders.h"
#include "Game/UI/CurrencyCounter.h"
#include "Game/UI/ResultUI.h"
#include "Game/UI/RewardBurst.h"
#include "Game/UI/RewardFactory.h"

namespace App::Showcases {

namespace {

using Game::UiPieces::AddLabel;
using Game::UiPieces::Panel;
using Game::UiPieces::Pinned;

namespace UiBuild = Ostrel::HyperCasual::UiBuild;
using Engine::GameObject;

// The sample level's result.
constexpr float SampleMoney = 240.0f;

constexpr glm::vec4 White{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 Gold{1.0f, 0.84f, 0.22f, 1.0f};
constexpr glm::vec4 Pill{0.05f, 0.06f, 0.10f, 0.6f};

// The counter of the player's money in the title band's right corner, the coin at its end.
Game::UI::CurrencyCounter* BuildMoneyCounter(Engine::World& world, GameObject* canvas, Engine::UIRect** coin) {
    GameObject* pill = Pinned(world, "MoneyCounter", canvas, {1.0f, 1.0f}, {1.0f, 1.0f}, {-24.0f, -50.0f},
                              {300.0f, 100.0f});
    Panel(pill, Pill);
    GameObject* row = UiBuild::Cover(world, "Row", pill);
    auto* layout = row->AddComponent<Engine::LayoutGroup>(Engine::LayoutGroup::Direction::Horizontal);
    layout->SetSpacing(12.0f);
    layout->SetPadding({0.0f, 22.0f, 0.0f, 0.0f});
    layout->SetChildAlignment(Engine::Alignment::MiddleRight);
    layout->SetControlChildSize(true);
    auto* counter = row->AddComponent<Game::UI::CurrencyCounter>();
    counter->_layoutTransform = layout;
    counter->_amountLabel =
        AddLabel(UiBuild::Element(world, "CounterAmount", row, {0.0f, 0.5f}, {0.0f, 0.5f}, {}, {180.0f, 80.0f}), "0", 56.0f,
                 White, Engine::Alignment::MiddleRight);
    GameObject* coinObject = UiBuild::Element(world, "Coin", row, {0.0f, 0.5f}, {0.0f, 0.5f}, {}, {64.0f, 64.0f});
    coinObject->AddComponent<Engine::Image>("coin")->SetColor(Gold);
    *coin = coinObject->GetComponent<Engine::UIRect>();
    return counter;
}

// Plays the result screen over the player's progress and applies what the player decides, as
// the game's level flow would once it hosts the screen.
class ResultShowcaseFlow : public Engine::Component {
public:
    Game::GameManager* _gameManager = nullptr;
    Game::UI::ResultUI* _resultUI = nullptr;
    Game::UI::RewardFactory* _rewardFactory = nullptr;
    Game::UI::CurrencyCounter* _moneyCounter = nullptr;
    Engine::UIRect* _moneyTarget = nullptr;   // the counter's coin
    Engine::UIRect* _rewardOrigin = nullptr;  // where paid money flies from
    Engine::Camera* _camera = nullptr;

protected:
    // The game manager, made before this, has loaded the progress at its own start.
    void OnStart() override { StartRoutine(CoPlay()); }

private:
    Engine::Routine CoPlay() {
        Game::GameModel& model = _gameManager->Model();
        _shownMoney = model.MoneyValue();
        _moneyCounter->SetDisplay(_shownMoney);
        const Game::Data::GameData& saved = model.Data();
        _resultUI->StartRoutine(_resultUI->InitializeAndPlay(
            saved.milestoneIndex, saved.milestoneStep, SampleMoney,
            [this](const Game::Data::MilestoneBenefitsData& benefit) { OnClaimBenefits(benefit); },
            [this] { OnNoThanksBenefits(); }, [this] { GotoNextLevel(); },
            [this](float amount) { OnGetMoney(amount); }));
        co_return;
    }

    void OnClaimBenefits(const Game::Data::MilestoneBenefitsData& benefit) {
        Game::GameModel& model = _gameManager->Model();
        const auto n = static_cast<std::int32_t>(model.Design().MilestoneBenefits().datas().size());
        model.ClaimMilestoneBenefit(benefit, n > 0 ? model.Data().milestoneIndex / n : 0);
        _milestoneSettled = true;
    }

    void OnNoThanksBenefits() {
        _gameManager->Model().DeclineMilestoneBenefit();
        _milestoneSettled = true;
    }

    void OnGetMoney(float amount) {
        Game::GameModel& model = _gameManager->Model();
        const std::int64_t before = model.MoneyValue();
        model.AddRewardMoney(amount);
        const std::int64_t paid = model.MoneyValue() - before;
        if (paid > 0) StartRoutine(CoFlyMoney(paid));
    }

    // The step this level adds towards the milestone, unless the milestone was settled in this
    // play (the next one then starts from 0); then the next "level".
    void GotoNextLevel() {
        if (!_milestoneSettled) _gameManager->Model().CountMilestoneStep();
        StartRoutine(CoNextLevel());
    }

    // The paid money in a few pop-ups from the gauge's place to the counter, which counts up as
    // they land.
    Engine::Routine CoFlyMoney(std::int64_t paid) {
        _inFlight = Game::UI::RewardBurst::PopUpCount(paid);
        Engine::Routine flight = Game::UI::RewardBurst::CoFly(
            *_rewardFactory, *_camera, _rewardOrigin->ScreenPosition(), _moneyTarget->ScreenPosition(), paid,
            [this](std::int32_t landed) {
                _shownMoney += landed;
                _moneyCounter->SetDisplay(_shownMoney);
                --_inFlight;
            });
        co_await flight;
    }

    Engine::Routine CoNextLevel() {
        co_await Engine::NextFrame{};
        while (_inFlight > 0) co_await Engine::NextFrame{};
        _moneyCounter->SetDisplay(_gameManager->Model().MoneyValue());
        co_await Engine::WaitForSeconds{1.2f};
        Engine::SceneManager::Of(GetWorld()).LoadSceneAsync(Game::GameScene::BuildIndex);
    }

    std::int64_t _shownMoney = 0;
    int _inFlight = 0;
    bool _milestoneSettled = false;
};

}  // namespace

void BuildResultShowcase(Engine::World& world) {
    ShowcaseHost host = ShowcaseHost::Build(world, "RESULT", "Watch ads for more, or take the money");
    GameObject* canvas = &host.canvas->GetGameObject();

    const Game::ResultScreenBuilders::ResultScreen result =
        Game::ResultScreenBuilders::BuildResultScreen(world, host.content);

    Engine::UIRect* coin = nullptr;
    Game::UI::CurrencyCounter* counter = BuildMoneyCounter(world, canvas, &coin);
    Game::UI::RewardFactory* rewards = Game::ResultScreenBuilders::BuildRewardPool(world, canvas);

    auto* flow = world.CreateObject("ResultShowcase")->AddComponent<ResultShowcaseFlow>();
    flow->_gameManager = host.gameManager;
    flow->_resultUI = result.ui;
    flow->_rewardFactory = rewards;
    flow->_moneyCounter = counter;
    flow->_moneyTarget = coin;
    flow->_rewardOrigin = result.gaugeCentre;
    flow->_camera = host.camera;
}

}  // namespace App::Showcases
