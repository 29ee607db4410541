/*
 * Plays by queuing one touch event per frame, so a swipe takes four frames: down, halfway, edge,
 * up. The start, end and height are picked once, when the finger goes down, and kept in members
 * until it lifts. The game is consulted only between swipes, so one that has begun is finished
 * even if its enemy is gone.
 */
#include "App/SwipeBot.h"

#include <limits>

#include "App/BotSenses.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Input/InputSystem.h"
#include "Game/Combat/Enemy.h"

namespace App {

int SwipeBot::LaneToShoot(const Engine::World& world) {
    float nearest = std::numeric_limits<float>::max();
    int lane = -1;
    BotSenses::ForEachWalkingEnemy(world, [&](const Game::Object::Enemy& enemy, float distance) {
        // Strictly nearer, so of two equally distant enemies the first visited keeps the choice.
        if (distance < nearest) {
            nearest = distance;
            lane = enemy.Target()->Position().x > 0.0f ? 1 : 0;
        }
    });
    return lane;
}

void SwipeBot::RunFrame(Engine::World& world, float frameTime) {
    // The touches are queued after the frame begins and before the update that is to see them.
    world.BeginFrame(frameTime);
    Step(world);
    world.Update();
    world.EndFrame();
}

void SwipeBot::Step(Engine::World& world) {
    Engine::InputSystem& input = world.Input();
    const float width = static_cast<float>(world.GetScreen().Width());
    switch (_phase) {
        case Phase::Idle: {
            if (!BotSenses::GameWaitsForSwipe(world)) return;
            const int lane = LaneToShoot(world);
            if (lane < 0) return;
            // On a screen 1080 wide the start lies between 324 and 756, and the end is 1079 for
            // lane 1 or 1 for lane 0.
            _startX = std::uniform_real_distribution<float>(width * 0.3f, width * 0.7f)(_random);
            _y = std::uniform_real_distribution<float>(300.0f, 700.0f)(_random);
            _endX = lane == 1 ? width - 1.0f : 1.0f;  // to the screen edge: a full swing
            input.QueueTouch(0, Engine::TouchPhase::Began, {_startX, _y});
            _phase = Phase::Down;
            return;
        }
        case Phase::Down:
            input.QueueTouch(0, Engine::TouchPhase::Moved, {(_startX + _endX) * 0.5f, _y});
            _phase = Phase::Dragging;
            return;
        case Phase::Dragging:
            input.QueueTouch(0, Engine::TouchPhase::Moved, {_endX, _y});
            _phase = Phase::Lifting;
            return;
        case Phase::Lifting:
            input.QueueTouch(0, Engine::TouchPhase::Ended, {_endX, _y});
            _phase = Phase::Idle;
            return;
    }
}

}  // namespace App
