#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace Engine {

class Canvas;
class MeshRenderer;
class ParticleSystem;
class Text;

struct MeshDraw {
    const MeshRenderer* renderer = nullptr;
    glm::mat4 model{1.0f};
    float distance = 0.0f;  // from the camera, for sorting
};

// A text in the world with no canvas above it (a label over an enemy).
struct LabelDraw {
    const Text* text = nullptr;
    glm::vec3 position{0.0f};
    float distance = 0.0f;  // from the camera, for sorting
};

// What one frame draws, gathered from the scene. The vectors keep their storage between
// frames.
struct DrawList {
    std::vector<MeshDraw> opaqueMeshes;
    std::vector<MeshDraw> transparentMeshes;  // colour alpha below one
    std::vector<const ParticleSystem*> particleSystems;
    std::vector<LabelDraw> labels;
    std::vector<Canvas*> canvases;  // outermost canvases only, in hierarchy order

    void Clear() {
        opaqueMeshes.clear();
        transparentMeshes.clear();
        particleSystems.clear();
        labels.clear();
        canvases.clear();
    }
};

}  // namespace Engine
