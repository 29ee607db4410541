#pragma once

#include <functional>
#include <memory>

namespace Engine {

class GameObject;

// Curves for tweens. The default is OutQuad: fast start, gentle arrival.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InBack, OutBack };

float ApplyEase(Ease ease, float t);

enum class LoopType {
    Restart,  // each loop starts again from the start value
    Yoyo,     // every other loop runs backwards
};

// One running animation of a value over time, driven by the frame loop (TweenManager).
// Set up with the fluent calls right after creating it:
//     Tweens::LocalMove(transform, target, 0.3f)->SetEase(Ease::OutBack).OnComplete(done);
class Tween {
public:
    // apply receives the eased progress, 0 at the start value and 1 at the end value.
    Tween(GameObject* target, float duration, std::function<void(float)> apply);

    Tween& SetEase(Ease ease);
    Tween& SetEase(std::function<float(float)> curve);
    // Number of runs; -1 runs forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetUnscaledTime(bool unscaled);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    // Stops the tween where it is, or at its end value (with its completion callback).
    void Kill(bool complete = false);

    bool IsActive() const { return !_finished; }
    float Duration() const { return _duration; }
    GameObject* Target() const { return _target; }
    bool UsesUnscaledTime() const { return _unscaled; }

    // Moves the tween on by deltaTime; false once it has finished.
    bool Advance(float deltaTime);

private:
    void ApplyAt(float loopProgress, int loopIndex);

    GameObject* _target;
    float _duration;
    std::function<void(float)> _apply;
    std::function<float(float)> _curve;
    Ease _ease = Ease::OutQuad;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    bool _unscaled = false;
    std::function<void()> _onUpdate;
    std::function<void()> _onComplete;
    float _elapsed = 0.0f;
    bool _finished = false;
};

}  // namespace Engine
