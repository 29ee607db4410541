#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "Engine/Camera/MeshRenderer.h"

namespace Game::Data {

// The look of a band of levels: the colours of the ground, the lanes and the sky, and the props
// that stand in rows beside the lanes (their shape and colour). Colours are red, green, blue,
// alpha from 0 to 1. The defaults are the first band's.
struct SceneryBandData {
    std::string name = "Meadow";
    glm::vec4 ground{0.55f, 0.8f, 0.45f, 1.0f};
    glm::vec4 lane{0.93f, 0.9f, 0.82f, 1.0f};
    glm::vec4 sky{0.55f, 0.78f, 0.95f, 1.0f};
    glm::vec4 props{0.27f, 0.55f, 0.3f, 1.0f};
    Engine::PrimitiveMesh propMesh = Engine::PrimitiveMesh::Sphere;

    bool operator==(const SceneryBandData&) const = default;
};

}  // namespace Game::Data
