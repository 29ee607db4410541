#pragma once

#include <glm/vec2.hpp>

#include "Engine/Input/InputActionContext.h"
#include "Engine/Reactive/Subscription.h"
#include "Engine/Routines/Routine.h"
#include "Game/Flow/GameManager.h"
#include "Game/Util/State.h"

namespace Game {

class GameStateBase : public Util::Pattern::State<GameManager> {
public:
    using State::State;
};

// Sets up the level (conveyor, HUD) and goes straight on to reading swipes.
class InitGameState : public GameStateBase {
public:
    using GameStateBase::GameStateBase;
    void OnEnterState() override;
};

// Reads one swipe: the first report of a touch records where it began, later reports slide the
// front item, and the release confirms (|ratio| >= 0.35) or cancels.
class PlayerInputGameState : public GameStateBase {
public:
    static constexpr float ConfirmRatio = 0.35f;

    using GameStateBase::GameStateBase;
    void OnEnterState() override;
    void OnExitState() override;

    float SlideWidth() const { return _slideWidth; }

private:
    void OnTouchPerformed(const Engine::InputActionContext& context);
    void StartTouch(const Engine::TouchState& touch);
    void CancelTouch(const Engine::TouchState& touch);

    bool _isInSelectionMode = true;
    glm::vec2 _touchStartPos{0.0f};
    float _slideWidth = 1.0f;
    Engine::Subscription _performedSubscription;
};

// Sends the front item off to one side; the conveyor fires that side's cannon.
class ConfirmInputGameState : public GameStateBase {
public:
    ConfirmInputGameState(GameManager& machine, bool isConfirmRight)
        : GameStateBase(machine), _isConfirmRight(isConfirmRight) {}
    void OnEnterState() override;
    bool IsConfirmRight() const { return _isConfirmRight; }

private:
    static Engine::Routine CoConfirm(GameManager& machine, bool confirmRight);
    bool _isConfirmRight;
};

// Lets the front item spring back to rest.
class CancelInputGameState : public GameStateBase {
public:
    using GameStateBase::GameStateBase;
    void OnEnterState() override;

private:
    static Engine::Routine CoCancel(GameManager& machine);
};

// Saves the progress, plays the after-game panel, waits a second and reloads the scene.
class LevelCompleteGameState : public GameStateBase {
public:
    LevelCompleteGameState(GameManager& machine, bool isGoalClear) : GameStateBase(machine), _isGoalClear(isGoalClear) {}
    void OnEnterState() override;
    // Moves the progress on to the next level and saves it, then tells the trace of the save and
    // the ad wrapper of the level's end (and of the loop when the level list starts again).
    static void MoveOn(GameManager& machine, bool isGoalClear);

private:
    static Engine::Routine CoLevelComplete(GameManager& machine, bool isGoalClear);
    bool _isGoalClear;
};

}  // namespace Game
