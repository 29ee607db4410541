#pragma once

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace Engine {

// Where the main light's shadow map looks: for each cascade, a box seen from the light around one
// slice of the camera's view, by distance ahead of the camera. With two cascades the near one ends
// at a fifth of the shadow distance and the far one at the distance.
//
// Each box is sized to the sphere around its slice, so it keeps its size as the camera turns, and
// it moves in whole texels of the shadow map, so the shadows' edges keep still as the camera moves.
struct ShadowCascade {
    glm::mat4 lightViewProjection{1.0f};  // world to the cascade's clip space (-1 to 1 on every axis)
    float farDistance = 0.0f;             // distance ahead of the camera where the cascade ends
    float texelSize = 0.0f;               // world units one texel of its map covers
};

struct ShadowView {
    glm::mat4 inverseViewProjection{1.0f};  // the camera's clip space (depth -1 to 1) to world
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 cameraForward{0.0f, 0.0f, 1.0f};
    glm::vec3 towardsLight{0.0f, 1.0f, 0.0f};  // unit length
    int cascadeCount = 1;                      // 1 or 2
    float shadowDistance = 64.0f;              // beyond it nothing is shadowed
    int resolution = 2048;                     // texels on a side of each cascade's map
};

struct ShadowCascades {
    static constexpr int MaxCount = 2;
    static constexpr float SecondCascadeSplit = 0.2f;  // of the shadow distance
    // Casters this far beyond a slice's sphere, towards the light, still throw their shadow into it.
    static constexpr float CasterReach = 50.0f;

    std::array<ShadowCascade, MaxCount> cascades{};
    int count = 0;
};

ShadowCascades FitShadowCascades(const ShadowView& view);

}  // namespace Engine
