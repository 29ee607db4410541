#pragma once

#include <glm/vec3.hpp>

namespace Engine {

class GameObject;

// What a collision callback learns about the contact: the object on the other side (the
// object of its rigid body, or of its collider when it has none) and where they touched.
struct Collision {
    GameObject* gameObject = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec3 relativeVelocity{0.0f};
};

}  // namespace Engine
