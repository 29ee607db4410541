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

// A contact that began in a physics step, as physics hands it back to the world: the two
// sides, whether it is a trigger, where they touched, the normal pointing towards `a` and
// each side's velocity. `layerA` and `layerB` are the objects whose layers decide whether the
// sides touch (a body's colliders go by the body's object).
struct Contact {
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    const GameObject* layerA = nullptr;
    const GameObject* layerB = nullptr;
    bool isTrigger = false;
    glm::vec3 point{0.0f};
    glm::vec3 normalOnB{0.0f};
    glm::vec3 velocityA{0.0f};
    glm::vec3 velocityB{0.0f};
};

}  // namespace Engine
