#pragma once

#include <memory>
#include <vector>

#include "Engine/Core/WorldSystem.h"
#include "Engine/Tween/Tween.h"

namespace Engine {

class World;

// Owns the running tweens of a world and moves them on once per frame, after the frame's
// routines. The tweens of an object die with it; free-standing value tweens die with the scene.
class TweenManager : public WorldSystem {
public:
    explicit TweenManager(World&) {}
    // The world's tweens, made on first use.
    static TweenManager& Of(World& world);

    std::shared_ptr<Tween> Add(std::shared_ptr<Tween> tween);
    void Update(float deltaTime, float unscaledDeltaTime) override;
    // Kills every tween that animates the object.
    void KillTarget(const GameObject* target, bool complete = false);
    void KillAll();
    std::size_t ActiveCount() const;

    void ObjectDestroyed(GameObject& object) override { KillTarget(&object); }
    void SceneUnloaded() override { KillTarget(nullptr); }

private:
    std::vector<std::shared_ptr<Tween>> _tweens;
};

}  // namespace Engine
