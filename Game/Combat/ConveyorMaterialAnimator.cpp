#include "Game/Combat/ConveyorMaterialAnimator.h"

#include <algorithm>

#include "Engine/Camera/MeshRenderer.h"
#include "Engine/Log/Log.h"
#include "Engine/Core/World.h"

namespace Game {

void ConveyorMaterialAnimator::OnCreate() {
    if (_movementDuration <= 0.0f) {
        Engine::Log::Error("ConveyorMaterialAnimator: the movement duration must be positive; the belt stands still");
        return;
    }
    // Its own copy, so that the scroll moves this belt only.
    if (_renderer) _material = &_renderer->MaterialInstance();
}

glm::vec2 ConveyorMaterialAnimator::Advance(float deltaTime) {
    // Without a positive cycle the subtraction below would never end: the belt stands still.
    if (!(_movementDuration > 0.0f)) return glm::vec2(0.0f);
    _elapsedTime += deltaTime;
    if (_elapsedTime > _movementDuration) {
        float remaining = _elapsedTime;
        do {
            remaining -= _movementDuration;
        } while (remaining > _movementDuration);
        _elapsedTime = remaining;
    }
    const float distance = std::clamp(_elapsedTime / _movementDuration, 0.0f, 1.0f) * _tileMovementDistance;
    return _movementDirection * distance;
}

void ConveyorMaterialAnimator::OnUpdate() {
    if (!_material || !(_movementDuration > 0.0f)) return;
    _material->textureOffset = Advance(GetWorld().GetClock().DeltaTime());
}

}  // namespace Game
