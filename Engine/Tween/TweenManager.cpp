/*
 * Keeps a world's tweens in one list and steps the active ones each frame. Add only appends, and a
 * tween that ends or is killed by target stays listed until Update next sweeps out what is
 * inactive. Counting therefore asks each tween.
 */
#include "Engine/Tween/TweenManager.h"

#include "Engine/Core/World.h"

namespace Engine {

TweenManager& TweenManager::Of(World& world) { return world.System<TweenManager>(); }

std::shared_ptr<Tween> TweenManager::Add(std::shared_ptr<Tween> tween) {
    _tweens.push_back(tween);
    return tween;
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    // Tweens created by callbacks during the pass start moving next frame.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<Tween> tween = _tweens[i];
        if (tween->IsActive()) tween->Advance(tween->UsesUnscaledTime() ? unscaledDeltaTime : deltaTime);
    }
    std::erase_if(_tweens, [](const auto& tween) { return !tween->IsActive(); });
}

void TweenManager::KillTarget(const GameObject* target, bool complete) {
    // The size is read again on each turn, so a tween added for the same target during a kill is
    // reached too.
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        if (_tweens[i]->Target() != target) continue;
        std::shared_ptr<Tween> tween = _tweens[i];  // its completion may add tweens
        tween->Kill(complete);
    }
}

void TweenManager::KillAll() {
    // With the list emptied first, a tween added while the old ones are killed lands in the new
    // list and survives.
    auto tweens = std::move(_tweens);
    _tweens.clear();
    for (auto& tween : tweens) tween->Kill();
}

std::size_t TweenManager::ActiveCount() const {
    std::size_t count = 0;
    for (const auto& tween : _tweens) count += tween->IsActive() ? 1 : 0;
    return count;
}

}  // namespace Engine
