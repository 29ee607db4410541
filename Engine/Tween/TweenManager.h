#pragma once

#include <memory>
#include <vector>

#include "Engine/Tween/Tween.h"

namespace Engine {

// Owns the running tweens of a world and moves them on once per frame.
class TweenManager {
public:
    std::shared_ptr<Tween> Add(std::shared_ptr<Tween> tween);
    void Update(float deltaTime, float unscaledDeltaTime);
    // Kills every tween that animates the object (the world does it when the object goes).
    void KillTarget(const GameObject* target, bool complete = false);
    void KillAll();
    std::size_t ActiveCount() const;

private:
    std::vector<std::shared_ptr<Tween>> _tweens;
};

}  // namespace Engine
