#pragma once

#include <functional>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "Engine/Tween/Tween.h"

namespace Engine {

class Transform;
class World;

// Starting tweens: those of a transform run in the world of its object. Each starts from the
// value it finds now.
namespace Tweens {

std::shared_ptr<Tween> LocalMove(Transform& transform, const glm::vec3& to, float duration);
std::shared_ptr<Tween> LocalScale(Transform& transform, const glm::vec3& to, float duration);
std::shared_ptr<Tween> LocalRotate(Transform& transform, const glm::quat& to, float duration);
// A float from one value to another; onValue receives each new value.
std::shared_ptr<Tween> Value(World& world, float from, float to, float duration, std::function<void(float)> onValue);
// Kills the tweens of the transform's object.
void Kill(Transform& transform, bool complete = false);

}  // namespace Tweens

}  // namespace Engine
