#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "Engine/Core/Component.h"

namespace Engine {

class Transform;

// One view of the camera rig: a pose and a lens that the CameraBrain puts the real camera at
// while this is the live view. It is switched on while it is active and enabled (the game turns
// its object on and off); of the switched-on ones the brain takes the highest priority, and among
// equals the one switched on last.
//
// Pose: with a follow target the camera stands at the target's position plus FollowOffset (a
// world-space offset), otherwise at this object's position; with a look-at target it faces the
// target (world up as up), otherwise it keeps this object's rotation. The targets are plain
// references: the objects they belong to must outlive their use here (set them to null first).
class VirtualCamera : public Component {
public:
    VirtualCamera() = default;
    // Copies the settings and targets; the switched-on order starts afresh.
    VirtualCamera(const VirtualCamera& other);
    ~VirtualCamera() override;

    int Priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }

    Transform* LookAt() const { return _lookAt; }
    void SetLookAt(Transform* target) { _lookAt = target; }
    Transform* Follow() const { return _follow; }
    void SetFollow(Transform* target) { _follow = target; }
    const glm::vec3& FollowOffset() const { return _followOffset; }
    void SetFollowOffset(const glm::vec3& offset) { _followOffset = offset; }

    // The lens the brain gives the real camera while this view is live: its projection, the
    // vertical field of view of a perspective one and the orthographic size (half the view's
    // height in world units) of an orthographic one. A view is perspective unless set otherwise.
    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }

    bool IsSwitchedOn() const { return IsActiveAndEnabled(); }
    // Grows each time a virtual camera of the world is switched on: a later one has a larger
    // number (VirtualCameraList).
    std::uint64_t SwitchedOnOrder() const { return _switchedOnOrder; }

    glm::vec3 DesiredPosition() const;
    glm::quat DesiredRotation() const;

    // The switched-on virtual cameras of a world, in the order they were switched on.
    static const std::vector<VirtualCamera*>& SwitchedOn(const World& world);

    std::unique_ptr<Component> Clone() const override { return std::make_unique<VirtualCamera>(*this); }
    void OnCloned(const CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _priority = 10;
    Transform* _lookAt = nullptr;
    Transform* _follow = nullptr;
    glm::vec3 _followOffset{0.0f, 0.0f, -10.0f};
    bool _orthographic = false;
    float _fieldOfView = 60.0f;
    float _orthographicSize = 5.0f;
    std::uint64_t _switchedOnOrder = 0;
};

}  // namespace Engine
