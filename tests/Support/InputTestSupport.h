/*
 * Lets input tests run touches through an action and compare what its callbacks reported as plain
 * text. A test queues events on an input system, steps it by hand, and reads the log that has been
 * listening to the action. The log has to be created before the events are processed, since it
 * hears only callbacks that come after it subscribes. The record printer sits in the engine's
 * namespace because GoogleTest finds it through the type of its argument.
 */
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "Engine/Input/InputAction.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Input/TouchRecord.h"
#include "Engine/Reactive/Subscription.h"
#include "Engine/Time/Clock.h"

namespace Engine {

// Readable failure messages for records.
inline void PrintTo(const TouchRecord& record, std::ostream* out) {
    *out << fmt::format("{{t {} {} {},{}}}", record.time, TouchPhaseName(record.phase), record.position.x, record.position.y);
}

}  // namespace Engine

namespace InputTests {

// The game's touch action description.
inline constexpr const char* PlayerInputActionJson = R"({
    "name": "PlayerInputAction",
    "maps": [
        {
            "name": "Player",
            "id": "835d2116-c153-41d2-9202-dcff6dd6f185",
            "actions": [
                {
                    "name": "Touch",
                    "type": "Value",
                    "id": "51033dae-560c-41da-8e09-0be423f0fd75",
                    "expectedControlType": "Touch",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                }
            ],
            "bindings": [
                {
                    "name": "",
                    "id": "1e6c83b8-8a19-4096-acda-3220252eec10",
                    "path": "<Touchscreen>/primaryTouch",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Touch",
                    "isComposite": false,
                    "isPartOfComposite": false
                }
            ]
        }
    ],
    "controlSchemes": []
})";

// Fills in only the path and the action name; the other fields keep their defaults.
inline Engine::InputBinding BindingTo(std::string path, std::string action) {
    Engine::InputBinding binding;
    binding.path = std::move(path);
    binding.action = std::move(action);
    return binding;
}

// A clock and an input system of their own, and a frame step.
struct InputWorld {
    // The clock moves only when told to, so event times do not depend on how fast the test runs.
    Engine::Clock clock;
    Engine::InputSystem input;

    // Processes the queued events at the clock's time.
    void Update() { input.Update(clock.UnscaledTimeSinceStart()); }
    // The clock moves first, so events queued before the call are processed at the new frame's
    // time. Update alone processes them with no time passing.
    void Frame() {
        clock.BeginFrame(1.0f / 60.0f);
        Update();
    }
};

// Writes down every callback of an action as "Started Began 100,200".
class ActionLog {
public:
    // The callbacks hold a pointer to this log, so it must stay at one address while subscribed.
    // All three write to one list, which keeps their order relative to each other.
    explicit ActionLog(Engine::InputAction& action) {
        _subscriptions.Add(action.Started().Subscribe([this](const auto& context) { Write("Started", context); }));
        _subscriptions.Add(action.Performed().Subscribe([this](const auto& context) { Write("Performed", context); }));
        _subscriptions.Add(action.Canceled().Subscribe([this](const auto& context) { Write("Canceled", context); }));
    }

    // Refers to the live list: later callbacks add to it and Clear empties it.
    const std::vector<std::string>& Entries() const { return _entries; }
    void Clear() { _entries.clear(); }

private:
    // The touch is turned into text during the callback, so an entry keeps the phase and position
    // of that moment even if the touch changes later.
    void Write(const char* callback, const Engine::InputActionContext& context) {
        const Engine::TouchState& touch = context.ReadTouch();
        _entries.push_back(fmt::format("{} {} {},{}", callback, Engine::TouchPhaseName(touch.phase), touch.position.x,
                                       touch.position.y));
    }

    std::vector<std::string> _entries;
    // Declared after the entries, so it is destroyed before the list that the callbacks write to.
    Engine::SubscriptionList _subscriptions;
};

}  // namespace InputTests
