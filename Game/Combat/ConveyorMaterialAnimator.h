#pragma once

#include <glm/vec2.hpp>

#include "Engine/Core/Component.h"

namespace Engine {
class MeshRenderer;
struct Material;
}  // namespace Engine

namespace Game {

// Scrolls the belt's texture so the conveyor seems to run: a sawtooth of the texture offset
// over each cycle, seamless when the distance is a whole number of tiles.
class ConveyorMaterialAnimator : public Engine::Component {
public:
    // Scene data.
    Engine::MeshRenderer* _renderer = nullptr;
    float _tileMovementDistance = 1.0f;
    glm::vec2 _movementDirection{0.0f, -1.0f};
    float _movementDuration = 1.0f;  // must be positive

    float ElapsedTime() const { return _elapsedTime; }
    // Moves the cycle on by deltaTime and returns the texture offset it gives (none, and the
    // cycle stays where it is, while the duration is not positive).
    glm::vec2 Advance(float deltaTime);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    float _elapsedTime = 0.0f;
    Engine::Material* _material = nullptr;
};

}  // namespace Game
