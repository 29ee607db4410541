#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Engine/Input/TouchState.h"

namespace Engine {

class GameObject;
class Raycaster;

// One pointer (a finger, or the mouse playing one) at one of its changes, as the interface's event
// system hands it to raycasters and receivers. Positions are screen pixels, origin bottom-left.
struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};
    // Movement since the pointer's previous change.
    glm::vec2 delta{0.0f};
    // Where the pointer went down.
    glm::vec2 pressPosition{0.0f};
    TouchPhase phase = TouchPhase::None;
    // Held down: Began, Moved or Stationary.
    bool pressed = false;
    // Unscaled clock time of the change.
    double time = 0.0;
    // The object that took the press (its topmost hit when the pointer went down), while held.
    GameObject* pointerPress = nullptr;
};

// One hit a raycaster reports for a pointer: the object under it and how to rank it against the
// hits of other raycasters (higher sorting order first, then greater depth, then nearer).
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Raycaster* module = nullptr;
    float distance = 0.0f;
    // The number of results in the list before this one, when it was added.
    int index = 0;
    int depth = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
    int displayIndex = 0;
    glm::vec3 worldPosition{0.0f};
    glm::vec3 worldNormal{0.0f};
    glm::vec2 screenPosition{0.0f};
};

}  // namespace Engine
