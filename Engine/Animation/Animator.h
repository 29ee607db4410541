#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Animation/AnimatorController.h"
#include "Engine/Core/Component.h"

namespace Engine {

// Plays an AnimatorController on its object. It keeps the current state and the time spent in
// it, and the values of the controller's parameters; a renderer reads the state and time to pose
// the model.
//
// The animator advances in the late per-frame callback, after the frame's updates and routines,
// by the frame's (scaled) time:
//   - a trigger set since the last late update takes effect there: the animator enters the
//     trigger's state at time 0 (that frame's time is not added). When several triggers are
//     set, the first in the controller's order fires and the others stay set for later frames.
//   - otherwise the state's time grows; a non-looping clip that reaches its length hands over to
//     its next state, carrying the time beyond the end.
// So a trigger set during a frame's update is the current state once that frame is over.
//
// Disabling the component (or deactivating its object) stops it; enabling it again restarts it
// in the default state, with triggers cleared and floats at their defaults.
//
// Parameters are addressed by name or by id, the id being StringToHash(name).
class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    // Copies the controller and the enabled flag; the play state starts afresh.
    Animator(const Animator& other);

    // The id of a parameter name (32-bit FNV-1a of its bytes).
    static constexpr int StringToHash(std::string_view name) {
        std::uint32_t hash = 2166136261u;
        for (char c : name) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 16777619u;
        }
        return static_cast<int>(hash);
    }

    // A controller that fails validation is refused (the animator is then left without one).
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }

    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    bool IsTriggerSet(int id) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    // 0 for an unknown parameter.
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;

    // The current state's name; empty without a controller. There is one layer, 0.
    const std::string& CurrentStateName(int layer = 0) const;
    bool IsInState(std::string_view name, int layer = 0) const;
    // Seconds since the current state was entered, and that time over the clip's length (it goes
    // past 1 as a looping clip repeats, or as a finished clip holds its last frame).
    float CurrentStateTime() const { return _stateTime; }
    float NormalizedTime() const;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Animator>(*this); }

protected:
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    // A controller parameter with everything the animator needs resolved to indexes.
    struct Parameter {
        int id = 0;
        std::string name;
        bool isTrigger = false;
        int targetState = -1;       // triggers
        float defaultValue = 0.0f;  // floats
    };

    void Restart();
    void Advance(float deltaTime);
    void EnterState(int state, float time);
    // Index in _parameters of the parameter with this id and kind, or -1 (logged once per id).
    int FindParameter(int id, bool trigger, std::string_view use) const;
    void WarnOnce(int id, const std::string& text) const;

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<Parameter> _parameters;
    std::vector<int> _nextState;  // per state: index of the state after a non-looping clip, or -1

    int _state = -1;
    float _stateTime = 0.0f;
    std::vector<bool> _triggerSet;   // per parameter
    std::vector<float> _floatValue;  // per parameter
    mutable std::vector<int> _reportedIds;
    mutable bool _reportedLayer = false;
};

}  // namespace Engine
