#include "Engine/Render/ShadowCascades.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/vec4.hpp>

namespace Engine {

namespace {

glm::vec3 Unproject(const glm::mat4& inverseViewProjection, float x, float y, float z) {
    const glm::vec4 point = inverseViewProjection * glm::vec4(x, y, z, 1.0f);
    return glm::vec3(point) / point.w;
}

// The light's view, looking along the light from the world's origin.
glm::mat4 LightRotation(const glm::vec3& towardsLight) {
    const glm::vec3 up = std::abs(towardsLight.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    return glm::lookAtRH(glm::vec3(0.0f), -towardsLight, up);
}

}  // namespace

ShadowCascades FitShadowCascades(const ShadowView& view) {
    ShadowCascades result;
    result.count = std::clamp(view.cascadeCount, 1, ShadowCascades::MaxCount);

    // The four edges of the camera's view, from its near plane to its far plane, and the distance
    // ahead of the camera of each end (the same for all four).
    std::array<glm::vec3, 4> nearCorners;
    std::array<glm::vec3, 4> farCorners;
    const float corners[4][2] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
    for (int i = 0; i < 4; ++i) {
        nearCorners[i] = Unproject(view.inverseViewProjection, corners[i][0], corners[i][1], -1.0f);
        farCorners[i] = Unproject(view.inverseViewProjection, corners[i][0], corners[i][1], 1.0f);
    }
    const float nearDistance = glm::dot(nearCorners[0] - view.cameraPosition, view.cameraForward);
    const float farDistance = glm::dot(farCorners[0] - view.cameraPosition, view.cameraForward);
    const float span = std::max(farDistance - nearDistance, 1e-6f);
    auto at = [&](int corner, float distance) {
        const float t = std::clamp((distance - nearDistance) / span, 0.0f, 1.0f);
        return nearCorners[corner] + (farCorners[corner] - nearCorners[corner]) * t;
    };

    const float end = std::min(view.shadowDistance, farDistance);
    const float split =
        result.count == 2 ? nearDistance + (end - nearDistance) * ShadowCascades::SecondCascadeSplit : end;
    const float splits[ShadowCascades::MaxCount + 1] = {nearDistance, split, end};
    const glm::mat4 rotation = LightRotation(view.towardsLight);
    const float resolution = static_cast<float>(std::max(view.resolution, 1));

    for (int c = 0; c < result.count; ++c) {
        std::array<glm::vec3, 8> slice;
        glm::vec3 centre(0.0f);
        for (int i = 0; i < 4; ++i) {
            slice[i] = at(i, splits[c]);
            slice[i + 4] = at(i, splits[c + 1]);
        }
        for (const glm::vec3& point : slice) centre += point / 8.0f;
        float radius = 0.0f;
        for (const glm::vec3& point : slice) radius = std::max(radius, glm::length(point - centre));
        // Rounded up so that rounding errors as the camera turns never change the box's size.
        radius = std::ceil(radius * 16.0f) / 16.0f;

        // The centre, in the light's view, moved to the texel grid of the cascade's map.
        const float texel = 2.0f * radius / resolution;
        glm::vec3 lightCentre = glm::vec3(rotation * glm::vec4(centre, 1.0f));
        lightCentre.x = std::floor(lightCentre.x / texel) * texel;
        lightCentre.y = std::floor(lightCentre.y / texel) * texel;
        const float depth = -lightCentre.z;  // the light's view looks down -z
        const glm::mat4 projection =
            glm::orthoRH_NO(lightCentre.x - radius, lightCentre.x + radius, lightCentre.y - radius,
                            lightCentre.y + radius, depth - radius - ShadowCascades::CasterReach, depth + radius);
        result.cascades[c] = {projection * rotation, splits[c + 1], texel};
    }
    return result;
}

}  // namespace Engine
