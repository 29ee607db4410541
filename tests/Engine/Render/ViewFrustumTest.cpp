/*
 * Checks the sphere test of the view frustum against a table of spheres placed around a known
 * projection.
 */
#include <gtest/gtest.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/trigonometric.hpp>

#include "Engine/Render/ViewFrustum.h"

namespace {

using namespace Engine;

// A camera at the origin looking along +z (the engine's left-handed view), 90° high, square.
TEST(ViewFrustumTest, KeepsWhatMayShowAndDropsWhatCannot) {
    const ViewFrustum frustum(glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, 0.5f, 100.0f));
    struct Case {
        const char* name;
        glm::vec3 centre;
        float radius;
        bool mayShow;
    };
    // At 90 degrees the view reaches as far to each side as it is deep, so at z = 10 its left edge
    // is at x = -10. A centre at -10.5 lies about 0.35 outside the slanted plane, within its
    // radius of 1. From 110, radius 20 reaches back to 90, inside the far plane at 100; radius 1
    // reaches only 109.
    const Case cases[] = {
        {"straight ahead", {0.0f, 0.0f, 10.0f}, 1.0f, true},
        {"behind", {0.0f, 0.0f, -10.0f}, 1.0f, false},
        {"behind but reaching past the near plane", {0.0f, 0.0f, -0.5f}, 1.5f, true},
        {"far to the right", {30.0f, 0.0f, 10.0f}, 1.0f, false},
        {"just over the left edge, its rim inside", {-10.5f, 0.0f, 10.0f}, 1.0f, true},
        {"above the top", {0.0f, 20.0f, 10.0f}, 1.0f, false},
        {"beyond the far plane", {0.0f, 0.0f, 110.0f}, 1.0f, false},
        {"big enough to reach in from beyond", {0.0f, 0.0f, 110.0f}, 20.0f, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frustum.MayShowSphere(c.centre, c.radius), c.mayShow) << c.name;
    }
}

}  // namespace
