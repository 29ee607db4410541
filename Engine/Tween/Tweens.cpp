/*
 * Builds tweens whose apply functions blend from a captured start value to the target value, and
 * hands them to the world's TweenManager. The transform is captured by reference, so its tweens
 * must not outlive it; naming its object as the target lets the manager kill them when that object
 * is destroyed.
 */
#include "Engine/Tween/Tweens.h"

#include <glm/common.hpp>

#include "Engine/Core/World.h"
#include "Engine/Tween/TweenManager.h"

namespace Engine::Tweens {

namespace {

std::shared_ptr<Tween> Start(World& world, GameObject* target, float duration, std::function<void(float)> apply) {
    return TweenManager::Of(world).Add(std::make_shared<Tween>(target, duration, std::move(apply)));
}

}  // namespace

std::shared_ptr<Tween> LocalMove(Transform& transform, const glm::vec3& to, float duration) {
    // Read once, when the tween is made: moving the transform later does not shift the start, and
    // the next step overwrites that move.
    const glm::vec3 from = transform.LocalPosition();
    return Start(transform.Owner().GetWorld(), &transform.Owner(), duration,
                 [&transform, from, to](float t) { transform.SetLocalPosition(glm::mix(from, to, t)); });
}

std::shared_ptr<Tween> LocalScale(Transform& transform, const glm::vec3& to, float duration) {
    const glm::vec3 from = transform.LocalScale();
    return Start(transform.Owner().GetWorld(), &transform.Owner(), duration,
                 [&transform, from, to](float t) { transform.SetLocalScale(glm::mix(from, to, t)); });
}

std::shared_ptr<Tween> LocalRotate(Transform& transform, const glm::quat& to, float duration) {
    const glm::quat from = transform.LocalRotation();
    // Unlike a plain mix, slerp turns at an even rate and takes the shorter way round.
    return Start(transform.Owner().GetWorld(), &transform.Owner(), duration,
                 [&transform, from, to](float t) { transform.SetLocalRotation(glm::slerp(from, to, t)); });
}

std::shared_ptr<Tween> Value(World& world, float from, float to, float duration, std::function<void(float)> onValue) {
    // With no target, Kill on a transform never reaches this tween, but SceneUnloaded, which kills
    // the null target, does.
    return Start(world, nullptr, duration, [from, to, onValue = std::move(onValue)](float t) { onValue(from + (to - from) * t); });
}

void Kill(Transform& transform, bool complete) {
    TweenManager::Of(transform.Owner().GetWorld()).KillTarget(&transform.Owner(), complete);
}

}  // namespace Engine::Tweens
