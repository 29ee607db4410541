#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"

namespace Engine {
class Transform;
}

namespace Game::Util {

// The rest position of a shaken camera and the offsets of the shakes running on it. The camera
// stands at its rest position plus the sum of their offsets, so shakes that overlap add up, and
// it is back exactly at rest when the last of them ends. The rest position is the camera's local
// position when a shake starts on a camera at rest.
class ShakeOffsets : public Engine::Component {
public:
    // One shake's share of the offset. It takes itself out when it ends or is dropped (its
    // routine stopped), and does nothing once the camera has gone.
    class Shake {
    public:
        explicit Shake(ShakeOffsets& offsets);
        ~Shake() { End(); }
        Shake(const Shake&) = delete;
        Shake& operator=(const Shake&) = delete;

        void SetOffset(const glm::vec3& offset);
        void End();

    private:
        std::shared_ptr<struct ShakeState> _state;
        glm::vec3 _offset{0.0f};
        bool _ended = false;
    };

    ShakeOffsets();
    ~ShakeOffsets() override;

    // The camera object's offsets, added on first use.
    static ShakeOffsets& Of(Engine::Transform& camera);

    bool IsShaking() const;
    const glm::vec3& RestPosition() const;

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ShakeOffsets>(); }

private:
    std::shared_ptr<ShakeState> _state;
};

}  // namespace Game::Util
