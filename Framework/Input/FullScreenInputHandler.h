#pragma once

#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <vector>

#include "Engine/UI/Raycaster.h"

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine

namespace Ostrel {

// A raycaster of the interface's event system that reports, for every pointer event inside the
// screen, a hit on one receiver object: the receiver hears every press, drag and lift wherever
// the finger is. The hit lies distanceFromCamera in front of the camera. It remembers the last
// position of each pointer it has seen (pointers are never forgotten). Without a receiver it
// reports nothing and remembers nothing.
class FullScreenInputHandler : public Engine::Raycaster {
public:
    struct Pointer {
        int Id = 0;
        glm::vec2 ScreenPosition{0.0f};
        glm::vec2 NormalizedScreenPosition{0.0f};

        void Update(glm::vec2 screenPosition, glm::vec2 normalizedScreenPosition);
    };

    FullScreenInputHandler() = default;
    FullScreenInputHandler(const FullScreenInputHandler& other)
        : Engine::Raycaster(other),
          attachedCamera(other.attachedCamera),
          receiver(other.receiver),
          distanceFromCamera(other.distanceFromCamera) {}

    // Scene values.
    Engine::Camera* attachedCamera = nullptr;
    Engine::GameObject* receiver = nullptr;
    float distanceFromCamera = 1.0f;

    // The last pointer event handled: pixels, and pixels over the shorter side of the screen.
    glm::vec2 ScreenPosition() const { return _screenPosition; }
    glm::vec2 NormalizedScreenPosition() const { return _normalizedScreenPosition; }

    // Every pointer seen, by id.
    std::vector<const Pointer*> GetPointers() const;

    Engine::Camera* EventCamera() const override { return attachedCamera; }
    void Raycast(const Engine::PointerEventData& eventData, std::vector<Engine::RaycastResult>& results) override;

    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<FullScreenInputHandler>(*this);
    }
    void OnCloned(const Engine::CloneMap& map) override;

private:
    glm::vec2 _screenPosition{0.0f};
    glm::vec2 _normalizedScreenPosition{0.0f};
    std::map<int, Pointer> _pointers;
};

}  // namespace Ostrel
