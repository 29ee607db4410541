/*
 * Runs a level as a chain of states that replace one another through the machine. Set-up leads to
 * reading a swipe, the release picks confirm or cancel, and both come back to reading once the
 * conveyor has finished, unless the level is over by then. The end of the level moves the progress
 * on, shows the panel and loads the scene again.
 */
#include "Game/Flow/GameStates.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Scene/SceneManager.h"
#include "Game/Conveyor/SortableQueue.h"
#include "Game/Data/GameModel.h"
#include "Game/Data/GameParameter.h"
#include "Engine/Log/Log.h"
#include "Framework/Ads/ScalabilityAdWrapper.h"
#include "Game/Events/IGameEventStream.h"
#include "Game/Util/ServiceLocator.h"
#include "Game/UI/GameUI.h"

namespace Game {

using Util::Pattern::ServiceLocator;

// ---- InitGameState ----

void InitGameState::OnEnterState() {
    // The conveyor and the HUD are set up before the level start is sent, so its listeners find
    // the level ready.
    stateMachine.SortQueue().Init(stateMachine.Model());
    if (auto* gameUI = stateMachine.GetWorld().Services().Resolve<GameUI>()) {
        gameUI->Initialize(stateMachine.Model(), false);
        gameUI->PregameUI()->SetActive(true);
        gameUI->AftergameUI()->SetActive(false);
    }
    // The scene can be built without the framework, so a missing wrapper is simply skipped.
    if (auto* adWrapper = stateMachine.GetWorld().Services().Resolve<Ostrel::HyperCasual::ScalabilityAdWrapper>()) {
        adWrapper->OnLevelStart();
    }
    if (auto* events = stateMachine.GetWorld().Services().Resolve<IGameEventStream>()) {
        events->SendLevelStartEvent(stateMachine.Model().LevelIndex());
    }
    MoveToNextState(new PlayerInputGameState(stateMachine));
}

// ---- PlayerInputGameState ----

void PlayerInputGameState::OnEnterState() {
    Engine::InputAction& touch = stateMachine.TouchAction();
    touch.Reset();
    _performedSubscription =
        touch.Performed().Subscribe([this](const Engine::InputActionContext& context) { OnTouchPerformed(context); });
}

// The handler captures this state, so it must not stay subscribed once the state is left.
void PlayerInputGameState::OnExitState() { _performedSubscription.Dispose(); }

// The end of a touch is tested first; otherwise the first report only records the start, and
// sliding begins with the second.
void PlayerInputGameState::OnTouchPerformed(const Engine::InputActionContext& context) {
    const Engine::TouchState& touch = context.ReadTouch();
    if (!touch.IsInProgress()) {
        CancelTouch(touch);
    } else if (_isInSelectionMode) {
        StartTouch(touch);
    } else {
        stateMachine.SortQueue().Slide((touch.position.x - _touchStartPos.x) / _slideWidth);
    }
}

void PlayerInputGameState::StartTouch(const Engine::TouchState& touch) {
    _isInSelectionMode = false;
    _touchStartPos = touch.position;
    // The distance from the start point to the farther side of the screen, at least a tenth of it.
    const float width = static_cast<float>(stateMachine.GetWorld().GetScreen().Width());
    const float x = _touchStartPos.x;
    // On a 1000 wide screen a touch at x = 300 gets 700, so ratio 0.35 takes 245 pixels of travel;
    // a touch at 800 gets 800.
    _slideWidth = x < width * 0.5f ? width - x : x;
    if (width / 10.0f > _slideWidth) _slideWidth = width / 10.0f;
}

void PlayerInputGameState::CancelTouch(const Engine::TouchState& touch) {
    if (_isInSelectionMode) return;  // the touch ended before it ever started
    // Set before the state changes, so a second end report would stop at the check above.
    _isInSelectionMode = true;
    const float ratio = (touch.position.x - _touchStartPos.x) / _slideWidth;
    // The limit itself confirms, and the sign gives the side: 0.4 goes right, -0.4 left, while
    // -0.3 cancels.
    if (std::abs(ratio) >= ConfirmRatio) {
        stateMachine.SetState(new ConfirmInputGameState(stateMachine, ratio > 0.0f));
    } else {
        stateMachine.SetState(new CancelInputGameState(stateMachine));
    }
}

// ---- ConfirmInputGameState and CancelInputGameState ----
// Their routines run on the game manager and may outlive the state that started them, so they
// take the machine, never the state.

void ConfirmInputGameState::OnEnterState() { stateMachine.StartRoutine(CoConfirm(stateMachine, _isConfirmRight)); }

Engine::Routine ConfirmInputGameState::CoConfirm(GameManager& machine, bool confirmRight) {
    co_await machine.SortQueue().Confirm(confirmRight);
    // The level can end while the conveyor is still moving; returning to input then would replace
    // the state that finishes the level.
    if (!machine.LevelOver()) machine.SetState(new PlayerInputGameState(machine));
}

void CancelInputGameState::OnEnterState() { stateMachine.StartRoutine(CoCancel(stateMachine)); }

Engine::Routine CancelInputGameState::CoCancel(GameManager& machine) {
    co_await machine.SortQueue().Cancel();
    if (!machine.LevelOver()) machine.SetState(new PlayerInputGameState(machine));
}

// ---- LevelCompleteGameState ----

void LevelCompleteGameState::OnEnterState() { stateMachine.StartRoutine(CoLevelComplete(stateMachine, _isGoalClear)); }

void LevelCompleteGameState::MoveOn(GameManager& machine, bool isGoalClear) {
    GameModel& model = machine.Model();
    model.SetLevelComplete(isGoalClear);
    const bool saved = model.LastSaveSucceeded();
    // A failed save is no reason to stop: the level goes on to the next, and the next save tries again.
    if (!saved) Engine::Log::Error("The progress could not be saved at the end of the level; play goes on");
    if (auto* events = machine.GetWorld().Services().Resolve<IGameEventStream>()) {
        events->SendSaveEvent(SaveFact{model.LevelIndex(), saved});
    }
    if (auto* adWrapper = machine.GetWorld().Services().Resolve<Ostrel::HyperCasual::ScalabilityAdWrapper>()) {
        // Looped: the level just finished was the last of the list, and play starts the list again.
        const std::int32_t levelCount = Data::GameParameter::Of(machine.GetWorld()).LevelCount();
        // The index is read after SetLevelComplete: with 5 levels, 5 % 5 = 0 reports a loop and 3
        // does not. The count is tested first to avoid a modulo by zero.
        adWrapper->OnLevelEnd(levelCount > 0 && model.LevelIndex() % levelCount == 0);
    }
}

Engine::Routine LevelCompleteGameState::CoLevelComplete(GameManager& machine, bool isGoalClear) {
    GameUI* gameUI = machine.GetWorld().Services().Resolve<GameUI>();
    // Progress is saved before the first wait, so closing the game during the animation does not
    // lose it.
    MoveOn(machine, isGoalClear);
    if (gameUI) {
        gameUI->AftergameUI()->SetActive(true);
        co_await gameUI->CoLevelCompleteAnimation();
    }
    // Without a HUD the panel is skipped, but the pause and the reload still happen.
    co_await Engine::WaitForSeconds{1.0f};
    Engine::SceneManager::Of(machine.GetWorld()).LoadSceneAsync(0);
}

}  // namespace Game
