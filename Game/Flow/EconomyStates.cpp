/*
 * Brackets a level with the economy's two phases: the shop hands over to the level's first state
 * on the start click, and the level's end is left to a routine of the same Economy.
 */
#include "Game/Flow/EconomyStates.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Game/Flow/Economy.h"
#include "Game/UI/GameUI.h"

namespace Game {

void ShopGameState::OnEnterState() {
    GameUI* gameUI = stateMachine.GetWorld().Services().Resolve<GameUI>();
    if (gameUI) {
        gameUI->Initialize(stateMachine.Model(), false);
        gameUI->PregameUI()->SetActive(true);
        gameUI->AftergameUI()->SetActive(false);
    }
    _economy.OpenShop(stateMachine.Model());
    if (!gameUI || !gameUI->_startLevelButton) {
        // Without a HUD or a start button no click could ever arrive, so the level starts at once.
        MoveToNextState(new InitGameState(stateMachine));
        return;
    }
    gameUI->_startLevelButton->GetGameObject().SetActive(true);
    _startSubscription = gameUI->StartLevelClick().Subscribe(
        [this](const glm::vec2&) { MoveToNextState(new InitGameState(stateMachine)); });
}

void ShopGameState::OnExitState() {
    _startSubscription.Dispose();
    if (GameUI* gameUI = stateMachine.GetWorld().Services().Resolve<GameUI>()) {
        if (gameUI->_startLevelButton) gameUI->_startLevelButton->GetGameObject().SetActive(false);
    }
    _economy.CloseShop(stateMachine.Model());
}

// Started on the manager, which the routine also gets as its argument; this state picks no
// successor itself.
void LevelResultGameState::OnEnterState() { stateMachine.StartRoutine(_economy.CoLevelEnd(stateMachine)); }

}  // namespace Game
