/*
 * Keeps a view in its world's list while it is switched on, and works out the pose it asks for.
 * Enabling stores the number the list hands out, and disabling takes the view off again. Rotation
 * builds on the desired position, so following and looking at targets combine.
 */
#include "Engine/Camera/VirtualCamera.h"

#include <algorithm>

#include "Engine/Camera/LookRotation.h"
#include "Engine/Camera/VirtualCameraList.h"
#include "Engine/Core/CloneMap.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"

namespace Engine {

VirtualCamera::VirtualCamera(const VirtualCamera& other)
    : Component(other),
      _priority(other._priority),
      _lookAt(other._lookAt),
      _follow(other._follow),
      _followOffset(other._followOffset),
      _orthographic(other._orthographic),
      _fieldOfView(other._fieldOfView),
      _orthographicSize(other._orthographicSize) {}

VirtualCamera::~VirtualCamera() = default;

void VirtualCamera::OnEnable() { _switchedOnOrder = VirtualCameraList::Of(GetWorld()).Add(*this); }

void VirtualCamera::OnDisable() { VirtualCameraList::Of(GetWorld()).Remove(*this); }

const std::vector<VirtualCamera*>& VirtualCamera::SwitchedOn(const World& world) {
    // One empty vector serves every world without a list, so the returned reference stays valid.
    static const std::vector<VirtualCamera*> none;
    const VirtualCameraList* list = world.FindSystem<VirtualCameraList>();
    return list ? list->Cameras() : none;
}

void VirtualCamera::OnCloned(const CloneMap& map) {
    // A target inside the cloned template becomes the clone's own part.
    if (_lookAt) _lookAt = &map.Remap(&_lookAt->Owner())->GetTransform();
    // A target outside the template remaps to its own owner, which leaves the pointer unchanged.
    if (_follow) _follow = &map.Remap(&_follow->Owner())->GetTransform();
}

glm::vec3 VirtualCamera::DesiredPosition() const {
    return _follow ? _follow->Position() + _followOffset : GetTransform().Position();
}

glm::quat VirtualCamera::DesiredRotation() const {
    if (!_lookAt) return GetTransform().Rotation();
    // Aims from the followed position: a target at the origin, both followed and looked at with
    // offset (0, 0, -10), gives forward (0, 0, 10).
    return LookRotation(_lookAt->Position() - DesiredPosition());
}

}  // namespace Engine
