/*
 * Converts between Euler angles and quaternions, and works out world poses by walking up the
 * parent chain. Setters store local values and then call Moved(), which drops the kept matrices;
 * LocalToWorldMatrix() and InverseTransformPoint() rebuild them on demand. World setters first
 * turn their argument into the parent's space, so the local values stay the single source of the
 * pose.
 */
#include "Engine/Core/Transform.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>

#include "Engine/Core/GameObject.h"

namespace Engine {

glm::quat EulerToQuaternion(const glm::vec3& degrees) {
    const glm::vec3 radians = glm::radians(degrees);
    return glm::angleAxis(radians.y, Transform::Up) * glm::angleAxis(radians.x, Transform::Right) *
           glm::angleAxis(radians.z, Transform::Forward);
}

glm::vec3 Transform::LocalEulerAngles() const {
    // Inverse of EulerToQuaternion's Y * X * Z order.
    const glm::mat3 m = glm::mat3_cast(_localRotation);
    // For the Y * X * Z order this element is minus the sine of the pitch. Rounding can push it
    // slightly past 1, where asin would give NaN, hence the clamp.
    const float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
    const float pitch = std::asin(sinPitch);
    float yaw;
    float roll;
    if (std::abs(sinPitch) < 0.9999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Beyond about 89.2 degrees of pitch, yaw and roll turn about nearly the same axis, so
        // roll is fixed at 0 and yaw takes the combined turn: pitch 90, yaw 30, roll 10 reads back
        // as yaw 20.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.0f;
    }
    return glm::degrees(glm::vec3(pitch, yaw, roll));
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    _localRotation = EulerToQuaternion(degrees);
    Moved();
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    if (!_localToWorldKept) {
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                                glm::scale(glm::mat4(1.0f), _localScale);
        // Asking the parent keeps its matrix too, which Moved() relies on when it stops at a
        // transform with nothing kept.
        _localToWorld = _parent ? _parent->LocalToWorldMatrix() * local : local;
        _localToWorldKept = true;
    }
    return _localToWorld;
}

glm::vec3 Transform::Position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

glm::quat Transform::Rotation() const { return _parent ? _parent->Rotation() * _localRotation : _localRotation; }

glm::vec3 Transform::LossyScale() const { return _parent ? _parent->LossyScale() * _localScale : _localScale; }

glm::vec3 Transform::TransformPoint(const glm::vec3& localPoint) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& worldPoint) const {
    if (!_worldToLocalKept) {
        // Going through LocalToWorldMatrix() means the inverse is not kept without the forward
        // matrix, whose flag is the one Moved() checks.
        _worldToLocal = glm::inverse(LocalToWorldMatrix());
        _worldToLocalKept = true;
    }
    return glm::vec3(_worldToLocal * glm::vec4(worldPoint, 1.0f));
}

void Transform::SetPosition(const glm::vec3& position) {
    _localPosition = _parent ? _parent->InverseTransformPoint(position) : position;
    Moved();
}

void Transform::SetRotation(const glm::quat& rotation) {
    _localRotation = glm::normalize(_parent ? glm::inverse(_parent->Rotation()) * rotation : rotation);
    Moved();
}

int Transform::SiblingIndex() const {
    if (!_parent) return 0;
    const auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent) {
        // The walk starts at the transform itself, so it counts as its own child; SetParent()
        // thereby refuses self-parenting too.
        if (t == &ancestor) return true;
    }
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose has to be read while the old parent is still linked.
    const glm::vec3 position = Position();
    const glm::quat rotation = Rotation();
    const glm::vec3 scale = LossyScale();
    if (_parent) std::erase(_parent->_children, this);
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
    Moved();
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        const glm::vec3 parentScale = _parent ? _parent->LossyScale() : glm::vec3(1.0f);
        // A world scale of 2 under a parent scale of 4 gives a local scale of 0.5.
        _localScale = scale / parentScale;
        Moved();
    }
    _owner->OnParentChanged();
}

Transform* Transform::Find(std::string_view name) const {
    for (Transform* child : _children) {
        if (child->Owner().Name() == name) return child;
        if (Transform* found = child->Find(name)) return found;
    }
    return nullptr;
}

}  // namespace Engine
