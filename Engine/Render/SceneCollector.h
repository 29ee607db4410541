#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "Engine/Render/DrawList.h"

namespace Engine {

class Camera;
class GameObject;
class World;

// Walks the world's objects in play once per frame, computing each object's world matrix on
// the way down, and lists what is to be drawn: the active, enabled mesh renderers, particle
// systems and world labels on layers the camera sees (none without a camera), and the active
// canvases. Templates and inactive objects, with everything under them, are passed over.
class SceneCollector {
public:
    void Collect(World& world, const Camera* camera, DrawList& list);

private:
    void Visit(const GameObject& object, const glm::mat4& parentMatrix, bool underCanvas);

    const Camera* _camera = nullptr;
    glm::vec3 _cameraPosition{0.0f};
    DrawList* _list = nullptr;
};

}  // namespace Engine
