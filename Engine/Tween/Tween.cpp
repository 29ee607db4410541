/*
 * Works out a tween's progress and hands it to the apply function. Advance adds up the elapsed
 * time, splits it into a loop index and a progress within that loop, and passes both to ApplyAt,
 * which turns the progress round for yoyo loops and eases it. Kill and Advance share the finished
 * flag, after which neither does anything more.
 */
#include "Engine/Tween/Tween.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float ApplyEase(Ease ease, float t) {
    constexpr float back = 1.70158f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.0f - t);
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float f = t - 1.0f;
            return f * f * f + 1.0f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            const float f = 2.0f * t - 2.0f;
            return 0.5f * f * f * f + 1.0f;
        }
        // Dips below 0 near the start, as OutBack passes 1 near the end, so apply must cope with
        // values outside 0 to 1.
        case Ease::InBack: return t * t * ((back + 1.0f) * t - back);
        case Ease::OutBack: {
            const float f = t - 1.0f;
            return f * f * ((back + 1.0f) * f + back) + 1.0f;
        }
    }
    return t;
}

Tween::Tween(GameObject* target, float duration, std::function<void(float)> apply)
    : _target(target), _duration(std::max(duration, 0.0f)), _apply(std::move(apply)) {}

Tween& Tween::SetEase(Ease ease) {
    _ease = ease;
    // ApplyAt prefers a custom curve, so an earlier one has to go for the named ease to count.
    _curve = nullptr;
    return *this;
}

Tween& Tween::SetEase(std::function<float(float)> curve) {
    _curve = std::move(curve);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    // Zero loops count as one. Any negative number runs forever, not just -1.
    _loops = loops == 0 ? 1 : loops;
    _loopType = type;
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    _unscaled = unscaled;
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    _onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    _onComplete = std::move(callback);
    return *this;
}

void Tween::ApplyAt(float loopProgress, int loopIndex) {
    const bool backwards = _loopType == LoopType::Yoyo && loopIndex % 2 == 1;
    const float t = backwards ? 1.0f - loopProgress : loopProgress;
    _apply(_curve ? _curve(t) : ApplyEase(_ease, t));
}

void Tween::Kill(bool complete) {
    if (_finished) return;
    // Set before the completion callback runs, so a Kill from inside it returns at once.
    _finished = true;
    if (complete) {
        // A yoyo tween of two loops ends on loop 1, which runs backwards, and so finishes at its
        // start value. An endless tween has no last loop and ends as loop 0 would.
        const int lastLoop = _loops < 0 ? 0 : _loops - 1;
        ApplyAt(1.0f, lastLoop);
        if (_onComplete) _onComplete();
    }
}

bool Tween::Advance(float deltaTime) {
    if (_finished) return false;
    _elapsed += deltaTime;
    // Frame times summed in floats drift a little; a microsecond short of the end is the end.
    constexpr float tolerance = 1e-6f;
    const float total = _loops < 0 ? INFINITY : _duration * static_cast<float>(_loops);
    // A zero duration ends on the first call, even for endless tweens, which also keeps the
    // divisions below away from zero.
    if (_duration <= 0.0f || _elapsed >= total - tolerance) {
        const int lastLoop = _loops < 0 ? 0 : _loops - 1;
        ApplyAt(1.0f, lastLoop);
        if (_onUpdate) _onUpdate();
        _finished = true;
        if (_onComplete) _onComplete();
        return false;
    }
    // With a duration of 0.5 and 1.2 elapsed this is loop 2 at progress 0.4. Just short of a
    // boundary the tolerance already picks the next loop, and the max keeps its progress from
    // going negative.
    const int loopIndex = static_cast<int>((_elapsed + tolerance) / _duration);
    const float loopProgress = std::max(0.0f, _elapsed - static_cast<float>(loopIndex) * _duration) / _duration;
    ApplyAt(loopProgress, loopIndex);
    if (_onUpdate) _onUpdate();
    return !_finished;  // a callback may have killed it
}

}  // namespace Engine
