#include "App/EconomyBot.h"

#include <iterator>

#include "App/BotSenses.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/UIRect.h"
#include "Framework/System/SystemService.h"

namespace App {

namespace {

// The buttons of the economy's screens, by their objects' names: the shop's, the milestone
// dialog's and the gauge's.
constexpr const char* ScreenButtons[] = {"StartButton", "Claim", "Decline", "Multiply", "TakeMoney"};

// The shop's stat cards, in the order the bot buys them.
constexpr const char* StatCards[] = {"PowerButton", "FireRateButton", "RangeButton", "IncomeButton"};

bool ScreenUp(const Engine::World& world) {
    for (const char* name : ScreenButtons) {
        if (BotSenses::TappableButton(world, name)) return true;
    }
    return false;
}

}  // namespace

bool EconomyBot::Step(Engine::World& world) {
    Engine::InputSystem& input = world.Input();
    if (_lifting) {
        input.QueueTouch(0, Engine::TouchPhase::Ended, _tap);
        _lifting = false;
        return true;
    }
    // A full-screen ad takes every touch; the viewer closes it.
    const auto* system = world.Services().Resolve<Ostrel::HyperCasual::SystemService>();
    if ((system && system->AdPlaying()) || !ScreenUp(world)) {
        _readyAt = -1.0;
        return false;
    }
    const double now = world.GetClock().TimeSinceStart();
    if (_readyAt < 0.0) _readyAt = now + std::uniform_real_distribution<double>(0.3, 0.8)(_random);
    if (now < _readyAt) return true;
    Engine::Button* button = Choose(world);
    if (!button) return true;
    _readyAt = -1.0;
    _tap = button->GetGameObject().GetComponent<Engine::UIRect>()->ScreenRect().Center();
    input.QueueTouch(0, Engine::TouchPhase::Began, _tap);
    _lifting = true;
    return true;
}

Engine::Button* EconomyBot::Choose(const Engine::World& world) {
    using BotSenses::TappableButton;
    if (Engine::Button* start = TappableButton(world, "StartButton")) {
        // A level whenever the money covers one (a card is greyed otherwise), the stats in turn.
        for (std::size_t i = 0; i < std::size(StatCards); ++i) {
            const std::size_t card = (_nextCard + i) % std::size(StatCards);
            if (Engine::Button* button = TappableButton(world, StatCards[card])) {
                _nextCard = card + 1;
                return button;
            }
        }
        if (!_shopAdDecided) {
            _shopAdDecided = true;
            Engine::Button* ad = TappableButton(world, "AdUpgradeButton");
            if (ad && Chance(0.5)) return ad;
        }
        _shopAdDecided = false;
        return start;
    }
    // A dialog is decided once its way out has come, so both ways are open.
    if (Engine::Button* decline = TappableButton(world, "Decline")) {
        Engine::Button* claim = TappableButton(world, "Claim");
        return claim && Chance(0.5) ? claim : decline;
    }
    if (Engine::Button* take = TappableButton(world, "TakeMoney")) {
        Engine::Button* multiply = TappableButton(world, "Multiply");
        return multiply && Chance(0.5) ? multiply : take;
    }
    return nullptr;
}

}  // namespace App
