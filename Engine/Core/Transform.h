#pragma once

#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace Engine {

class GameObject;

// Position, rotation and scale of an object, relative to its parent, and its place in the
// hierarchy. Axes: forward is +Z, up is +Y, right is +X; a positive yaw (about +Y) turns
// forward towards right.
class Transform {
public:
    static constexpr glm::vec3 Forward{0.0f, 0.0f, 1.0f};
    static constexpr glm::vec3 Up{0.0f, 1.0f, 0.0f};
    static constexpr glm::vec3 Right{1.0f, 0.0f, 0.0f};

    explicit Transform(GameObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& Owner() const { return *_owner; }

    // Local values, relative to the parent.
    const glm::vec3& LocalPosition() const { return _localPosition; }
    const glm::quat& LocalRotation() const { return _localRotation; }
    const glm::vec3& LocalScale() const { return _localScale; }
    void SetLocalPosition(const glm::vec3& position) {
        _localPosition = position;
        Moved();
    }
    void SetLocalRotation(const glm::quat& rotation) {
        _localRotation = glm::normalize(rotation);
        Moved();
    }
    void SetLocalScale(const glm::vec3& scale) {
        _localScale = scale;
        Moved();
    }
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World values, through the parent chain. The matrices are kept until this transform or one
    // above it moves.
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);
    glm::mat4 LocalToWorldMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& localPoint) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& worldPoint) const;

    // The object's axes in world space.
    glm::vec3 ForwardAxis() const { return Rotation() * Forward; }
    glm::vec3 UpAxis() const { return Rotation() * Up; }
    glm::vec3 RightAxis() const { return Rotation() * Right; }

    // Hierarchy. Children keep their sibling order.
    Transform* Parent() const { return _parent; }
    const std::vector<Transform*>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* Child(int index) const { return _children.at(static_cast<std::size_t>(index)); }
    int SiblingIndex() const;
    // Moves the transform under a new parent (null for the root). With worldPositionStays the
    // world pose is kept; otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    bool IsChildOf(const Transform& ancestor) const;
    // The first descendant with this name, depth first, or null.
    Transform* Find(std::string_view name) const;

private:
    friend class World;

    // Forgets the kept matrices of this transform and of everything below it. A transform whose
    // matrix is kept has its parent's kept too, so one already forgotten has nothing kept below.
    void Moved() {
        if (!_localToWorldKept) return;
        _localToWorldKept = false;
        _worldToLocalKept = false;
        for (Transform* child : _children) child->Moved();
    }

    GameObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    mutable glm::mat4 _localToWorld{1.0f};
    mutable glm::mat4 _worldToLocal{1.0f};
    mutable bool _localToWorldKept = false;
    mutable bool _worldToLocalKept = false;
};

// Rotation from Euler angles in degrees, applied roll (Z), then pitch (X), then yaw (Y).
glm::quat EulerToQuaternion(const glm::vec3& degrees);

}  // namespace Engine
