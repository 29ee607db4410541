#include "Engine/Tween/Tweens.h"

#include <glm/common.hpp>

#include "Engine/Core/World.h"

namespace Engine::Tweens {

namespace {

std::shared_ptr<Tween> Start(GameObject* target, float duration, std::function<void(float)> apply) {
    return World::Current().Tweens().Add(std::make_shared<Tween>(target, duration, std::move(apply)));
}

}  // namespace

std::shared_ptr<Tween> LocalMove(Transform& transform, const glm::vec3& to, float duration) {
    const glm::vec3 from = transform.LocalPosition();
    return Start(&transform.Owner(), duration,
                 [&transform, from, to](float t) { transform.SetLocalPosition(glm::mix(from, to, t)); });
}

std::shared_ptr<Tween> LocalScale(Transform& transform, const glm::vec3& to, float duration) {
    const glm::vec3 from = transform.LocalScale();
    return Start(&transform.Owner(), duration,
                 [&transform, from, to](float t) { transform.SetLocalScale(glm::mix(from, to, t)); });
}

std::shared_ptr<Tween> LocalRotate(Transform& transform, const glm::quat& to, float duration) {
    const glm::quat from = transform.LocalRotation();
    return Start(&transform.Owner(), duration,
                 [&transform, from, to](float t) { transform.SetLocalRotation(glm::slerp(from, to, t)); });
}

std::shared_ptr<Tween> Value(float from, float to, float duration, std::function<void(float)> onValue) {
    return Start(nullptr, duration, [from, to, onValue = std::move(onValue)](float t) { onValue(from + (to - from) * t); });
}

void Kill(Transform& transform, bool complete) { World::Current().Tweens().KillTarget(&transform.Owner(), complete); }

}  // namespace Engine::Tweens
