/*
 * Checks the light-space boxes that FitShadowCascades lays around slices of the camera's view,
 * with no OpenGL context. Camera builds the view matrices and packs them into a ShadowView; the
 * fitted light matrices are then judged by sending world points through Project and testing the
 * clip coordinates. Points go from the camera's clip space to the world and on into the light's
 * clip space, and both use a depth of -1 to 1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>
#include <glm/vec4.hpp>

#include "Engine/Render/ShadowCascades.h"

namespace {

using namespace Engine;

// The game's view: from behind and above the cannons, looking down the lanes.
struct Camera {
    glm::vec3 position{0.0f, 10.0f, -14.0f};
    glm::vec3 target{0.0f, 0.0f, 16.0f};
    bool orthographic = false;

    glm::vec3 Forward() const { return glm::normalize(target - position); }
    // Left-handed, with clip depth from -1 to 1, as Inside and the sampling loops assume. Both
    // projections start at 0.3 ahead, the near clip that the split test repeats.
    glm::mat4 ViewProjection() const {
        const glm::mat4 view = glm::lookAtLH(position, target, {0.0f, 1.0f, 0.0f});
        const glm::mat4 projection = orthographic ? glm::orthoLH_NO(-6.0f, 6.0f, -10.0f, 10.0f, 0.3f, 200.0f)
                                                  : glm::perspectiveLH_NO(glm::radians(60.0f), 0.5625f, 0.3f, 1000.0f);
        return projection * view;
    }
    // No field set here holds the clip distances: they reach the fit only inside the inverse
    // matrix. The light direction has unit length, so multiplying it by a number moves a point
    // that many world units.
    ShadowView Shadow(int cascades, float distance, int resolution = 1024) const {
        ShadowView shadow;
        shadow.inverseViewProjection = glm::inverse(ViewProjection());
        shadow.cameraPosition = position;
        shadow.cameraForward = Forward();
        shadow.towardsLight = glm::normalize(glm::vec3(0.6f, 0.7f, -0.3f));
        shadow.cascadeCount = cascades;
        shadow.shadowDistance = distance;
        shadow.resolution = resolution;
        return shadow;
    }
};

// The division by w is needed for perspective matrices and also for their inverses; for an
// orthographic one w is 1 and it changes nothing.
glm::vec3 Project(const glm::mat4& matrix, const glm::vec3& point) {
    const glm::vec4 clip = matrix * glm::vec4(point, 1.0f);
    return glm::vec3(clip) / clip.w;
}

bool Inside(const glm::vec3& clip) {
    return std::abs(clip.x) <= 1.0f && std::abs(clip.y) <= 1.0f && std::abs(clip.z) <= 1.0f;
}

// Every point the camera sees closer than the shadow distance lies inside the box of the
// cascade its distance falls in, so every shadow there can be read from the map.
TEST(ShadowCascadesTest, EveryPointInViewWithinTheDistanceLiesInItsCascade) {
    struct Case {
        const char* name;
        bool orthographic;
        int cascades;
        float distance;
    };
    const Case cases[] = {
        {"perspective, one cascade", false, 1, 64.0f},
        {"perspective, two cascades", false, 2, 256.0f},
        {"orthographic, two cascades", true, 2, 64.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera camera;
        camera.orthographic = c.orthographic;
        const ShadowCascades fitted = FitShadowCascades(camera.Shadow(c.cascades, c.distance));
        ASSERT_EQ(fitted.count, c.cascades);
        const glm::mat4 toWorld = glm::inverse(camera.ViewProjection());
        int checked = 0;
        for (float x = -1.0f; x <= 1.0f; x += 0.25f) {
            for (float y = -1.0f; y <= 1.0f; y += 0.25f) {
                // Perspective depth is crowded towards the far end, hence the fine step. With clip
                // planes at 0.3 and 1000, z = 0 lies only about 0.6 ahead, while z = 0.99 is
                // already about 57 ahead.
                for (float z = -1.0f; z <= 1.0f; z += 0.01f) {
                    const glm::vec3 world = Project(toWorld, {x, y, z});
                    // Distance is measured along the view direction, not straight to the point, so
                    // it matches the flat planes that end each slice.
                    const float ahead = glm::dot(world - camera.position, camera.Forward());
                    if (ahead > c.distance) continue;
                    // A point exactly on the border belongs to the near cascade.
                    const int cascade = c.cascades > 1 && ahead > fitted.cascades[0].farDistance ? 1 : 0;
                    ASSERT_TRUE(Inside(Project(fitted.cascades[cascade].lightViewProjection, world)))
                        << "cascade " << cascade << " misses the point " << ahead << " ahead";
                    ++checked;
                }
            }
        }
        // Skipped points prove nothing, so this makes sure that the loops did not pass by leaving
        // out nearly all of them.
        EXPECT_GT(checked, 1000);
    }
}

TEST(ShadowCascadesTest, TwoCascadesSplitAtAFifthOfTheDistanceAndTheNearOneIsFiner) {
    const Camera camera;
    const ShadowCascades one = FitShadowCascades(camera.Shadow(1, 256.0f));
    const ShadowCascades two = FitShadowCascades(camera.Shadow(2, 256.0f));
    ASSERT_EQ(two.count, 2);
    const float nearClip = 0.3f;
    // The share applies to the stretch beyond the near plane: a fifth gives 0.3 + 255.7 * 0.2 =
    // 51.44.
    const float split = nearClip + (256.0f - nearClip) * ShadowCascades::SecondCascadeSplit;
    EXPECT_NEAR(two.cascades[0].farDistance, split, 0.01f);
    EXPECT_NEAR(two.cascades[1].farDistance, 256.0f, 0.01f);
    // The near slice reaches about 51 of the 256 units, so its texels must come out at less than a
    // third of the size that a single cascade needs.
    EXPECT_LT(two.cascades[0].texelSize, one.cascades[0].texelSize / 3.0f);
    EXPECT_NEAR(one.cascades[0].farDistance, 256.0f, 0.01f);
}

// The box moves with the camera in whole texels only, so a still object's shadow keeps its
// texels while the camera slides; and the box keeps its size while the camera turns.
TEST(ShadowCascadesTest, TheBoxMovesInWholeTexelsAndKeepsItsSizeAsTheCameraMoves) {
    Camera camera;
    const int resolution = 1024;
    // A fixed point in the world, whose place on the map is compared before and after each move.
    const glm::vec3 post{1.0f, 0.5f, 12.0f};
    const ShadowCascades before = FitShadowCascades(camera.Shadow(1, 64.0f, resolution));
    const glm::vec3 was = Project(before.cascades[0].lightViewProjection, post);
    for (float slide : {0.013f, 0.21f, 0.5f, 1.37f}) {
        SCOPED_TRACE(slide);
        Camera moved = camera;
        // Position and target slide together, so the view direction stays the same and only the
        // box's place can change.
        moved.position.x += slide;
        moved.target.x += slide;
        const ShadowCascades after = FitShadowCascades(moved.Shadow(1, 64.0f, resolution));
        EXPECT_FLOAT_EQ(after.cascades[0].texelSize, before.cascades[0].texelSize);
        const glm::vec3 now = Project(after.cascades[0].lightViewProjection, post);
        // Clip space is 2 wide over the map's texels.
        for (float shift : {(now.x - was.x) * resolution / 2.0f, (now.y - was.y) * resolution / 2.0f}) {
            // At 1024 texels a clip shift of 2/1024 comes out as 1, a whole texel. A box that
            // followed the camera smoothly would give fractions such as 0.4 and fail; the 0.02
            // only absorbs float rounding.
            EXPECT_NEAR(shift, std::round(shift), 0.02f);
        }
    }
    Camera turned = camera;
    // Only the target moves, which turns the camera on the spot. A box whose size depended on the
    // slice's angle to the light would change its texel size here and make shadow edges shimmer.
    turned.target.x += 6.0f;
    EXPECT_FLOAT_EQ(FitShadowCascades(turned.Shadow(1, 64.0f, resolution)).cascades[0].texelSize,
                    before.cascades[0].texelSize);
}

// A caster well above the slice, towards the light, still lands inside the depth range.
TEST(ShadowCascadesTest, CastersBetweenTheLightAndTheSliceAreKept) {
    const Camera camera;
    const ShadowView view = camera.Shadow(1, 64.0f);
    const ShadowCascades fitted = FitShadowCascades(view);
    const glm::vec3 onTheGround{0.0f, 0.0f, 20.0f};
    // The point moves straight along the light's direction, so it could shadow the ground point.
    // Nine tenths of the reach keeps it just within the distance at which casters must still be
    // caught.
    const glm::vec3 above = onTheGround + view.towardsLight * (ShadowCascades::CasterReach * 0.9f);
    const glm::vec3 depthNow = Project(fitted.cascades[0].lightViewProjection, above);
    EXPECT_GE(depthNow.z, -1.0f);
    // Depth grows away from the light, so the caster has to come out smaller than the ground it
    // shadows, yet not below -1, where it would be clipped from the map.
    EXPECT_LT(depthNow.z, Project(fitted.cascades[0].lightViewProjection, onTheGround).z) << "nearer the light";
}

}  // namespace
