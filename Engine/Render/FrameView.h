#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine {

class Camera;

// The camera's view of one frame, as the drawers use it.
struct FrameView {
    const Camera* camera = nullptr;  // null: nothing in the world is drawn
    glm::mat4 viewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 cameraRight{1.0f, 0.0f, 0.0f};
    glm::vec3 cameraUp{0.0f, 1.0f, 0.0f};
    glm::vec3 cameraForward{0.0f, 0.0f, 1.0f};
    glm::vec4 clearColor{0.0f};
    int width = 0;  // drawable, in pixels
    int height = 0;
    // Drawable pixels per screen pixel (the screen size the world's input reports), per axis.
    glm::vec2 pixelsPerScreenPixel{1.0f};
};

}  // namespace Engine
