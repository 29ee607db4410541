/*
 * Keeps a process-wide list of enabled virtual cameras and works out the pose each one asks for.
 * OnEnable adds a camera and stamps it with a rising number, OnDisable and the destructor take it
 * out, and SwitchedOn filters the list by world.
 */
#include "Engine/Camera/VirtualCamera.h"

#include <algorithm>

#include "Engine/Camera/LookRotation.h"
#include "Engine/Core/CloneMap.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"

namespace Engine {

namespace {

// Every switched-on virtual camera of every world, in the order they were switched on.
std::vector<VirtualCamera*>& LiveVirtualCameras() {
    static std::vector<VirtualCamera*> cameras;
    return cameras;
}

std::uint64_t NextSwitchedOnOrder() {
    // Pre-increment makes the first number 1, leaving 0 for a camera that was never enabled.
    static std::uint64_t counter = 0;
    return ++counter;
}

}  // namespace

VirtualCamera::VirtualCamera(const VirtualCamera& other)
    : Component(other),
      _priority(other._priority),
      _lookAt(other._lookAt),
      _follow(other._follow),
      _followOffset(other._followOffset),
      _orthographic(other._orthographic),
      _fieldOfView(other._fieldOfView),
      _orthographicSize(other._orthographicSize) {}

// The list holds raw pointers, so one left behind would dangle; erasing does nothing if OnDisable
// already ran.
VirtualCamera::~VirtualCamera() { std::erase(LiveVirtualCameras(), this); }

void VirtualCamera::OnEnable() {
    _switchedOnOrder = NextSwitchedOnOrder();
    LiveVirtualCameras().push_back(this);
}

void VirtualCamera::OnDisable() { std::erase(LiveVirtualCameras(), this); }

std::vector<VirtualCamera*> VirtualCamera::SwitchedOn(const World& world) {
    std::vector<VirtualCamera*> cameras;
    for (VirtualCamera* camera : LiveVirtualCameras()) {
        if (&camera->GetWorld() == &world) cameras.push_back(camera);
    }
    return cameras;
}

void VirtualCamera::OnCloned(const CloneMap& map) {
    // A target inside the cloned template becomes the clone's own part.
    if (_lookAt) _lookAt = &map.Remap(&_lookAt->Owner())->GetTransform();
    if (_follow) _follow = &map.Remap(&_follow->Owner())->GetTransform();
}

glm::vec3 VirtualCamera::DesiredPosition() const {
    return _follow ? _follow->Position() + _followOffset : GetTransform().Position();
}

glm::quat VirtualCamera::DesiredRotation() const {
    if (!_lookAt) return GetTransform().Rotation();
    // Aims from where the camera will stand, not from where its object is now: with both targets
    // on one transform and the default offset (0, 0, -10), the direction is (0, 0, 10).
    return LookRotation(_lookAt->Position() - DesiredPosition());
}

}  // namespace Engine
