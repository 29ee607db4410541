/*
 * Plays one gesture at a time as touch events of finger 0, one event per step, so a press, drag
 * and lift are spread over successive calls. When an action is due in the idle phase, it queues
 * the press and stores the points and the next phase, which later steps use until the lift returns
 * to idle. A tap takes two steps, a swipe four. Gestures and pauses draw from one seeded
 * generator, so adding or reordering a draw changes the rest of the run.
 */
#include "App/ShowcaseBot.h"

#include <vector>

#include "App/BotSenses.h"
#include "Engine/Core/World.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/UIRect.h"

namespace App {

void ShowcaseBot::Step(Engine::World& world) {
    Engine::InputSystem& input = world.Input();
    switch (_phase) {
        case Phase::Idle: {
            const double now = world.GetClock().UnscaledTimeSinceStart();
            if (_nextActionTime < 0.0) _nextActionTime = now + 1.0;
            if (now < _nextActionTime) return;
            // When neither can start, the due time stays in the past, so the next step tries
            // again.
            if (!StartSwipe(world) && !StartTap(world)) return;
            // The pause counts from the press, not from the lift.
            _nextActionTime = now + std::uniform_real_distribution<double>(0.8, 1.6)(_random);
            return;
        }
        case Phase::Tapping:
            input.QueueTouch(0, Engine::TouchPhase::Ended, _start);
            _phase = Phase::Idle;
            return;
        case Phase::SwipeDown:
            input.QueueTouch(0, Engine::TouchPhase::Moved, (_start + _end) * 0.5f);
            _phase = Phase::SwipeDragging;
            return;
        case Phase::SwipeDragging:
            input.QueueTouch(0, Engine::TouchPhase::Moved, _end);
            _phase = Phase::SwipeLifting;
            return;
        case Phase::SwipeLifting:
            input.QueueTouch(0, Engine::TouchPhase::Ended, _end);
            _phase = Phase::Idle;
            return;
    }
}

bool ShowcaseBot::StartSwipe(Engine::World& world) {
    if (!BotSenses::GameWaitsForSwipe(world)) return false;
    const float width = static_cast<float>(world.GetScreen().Width());
    const float height = static_cast<float>(world.GetScreen().Height());
    const bool right = std::bernoulli_distribution(0.5)(_random);
    _start = {std::uniform_real_distribution<float>(width * 0.4f, width * 0.6f)(_random), height * 0.5f};
    // At width 1000 a swipe starts between 400 and 600 and ends at 1 or 999, one unit inside the
    // edge.
    _end = {right ? width - 1.0f : 1.0f, _start.y};
    world.Input().QueueTouch(0, Engine::TouchPhase::Began, _start);
    _phase = Phase::SwipeDown;
    return true;
}

bool ShowcaseBot::StartTap(Engine::World& world) {
    const std::vector<Engine::Button*> buttons = BotSenses::TappableButtons(world);
    if (buttons.empty()) return false;
    // The distribution includes both ends, hence size minus one, which would wrap round for an
    // empty list.
    Engine::Button* button = buttons[std::uniform_int_distribution<std::size_t>(0, buttons.size() - 1)(_random)];
    _start = button->GetGameObject().GetComponent<Engine::UIRect>()->ScreenRect().Center();
    world.Input().QueueTouch(0, Engine::TouchPhase::Began, _start);
    _phase = Phase::Tapping;
    return true;
}

}  // namespace App
