/*
 * Draws solid primitives and judges them by a few pixels, mostly the middle of the frame. The
 * tests cover colour, hiding, back-face culling, depth and blending. Each sets up its own camera,
 * adds solids to the world and draws; lit surfaces are compared with loose bounds per channel,
 * because shading changes the exact shade, while empty places must match the clear colour. Tests
 * that loop over cases destroy their objects and run a frame before the next case, so that nothing
 * is left over in the picture.
 */
#include <gtest/gtest.h>

#include "Engine/Camera/Camera.h"
#include "Engine/Camera/MeshRenderer.h"
#include "Engine/Core/GameObject.h"
#include "tests/Engine/Render/RenderFixture.h"

namespace {

using namespace Engine;
using Testing::Brightness;
using Testing::ColorNear;

class MeshRenderingTest : public Testing::RenderFixture {
protected:
    glm::vec4 Centre(const PixelImage& frame) const { return frame.Get(Size / 2, Size / 2); }
    // Two pixels in from the corner; this shows the clear colour only while the solids stay near
    // the middle.
    glm::vec4 Corner(const PixelImage& frame) const { return frame.Get(2, 2); }
};
RENDER_TEST_SUITE(MeshRenderingTest);

struct PrimitiveCase {
    const char* name;
    PrimitiveMesh mesh;
    glm::vec4 color;
};

// Each primitive, seen from above and in front, covers the middle of the screen in a lit shade
// of its own colour and leaves the corners to the clear colour.
TEST_P(MeshRenderingTest, EveryPrimitiveDrawsInItsColourOverTheClearColour) {
    const PrimitiveCase cases[] = {
        {"box", PrimitiveMesh::Box, {1.0f, 0.0f, 0.0f, 1.0f}},
        {"cylinder", PrimitiveMesh::Cylinder, {0.0f, 1.0f, 0.0f, 1.0f}},
        {"sphere", PrimitiveMesh::Sphere, {0.0f, 0.0f, 1.0f, 1.0f}},
        {"capsule", PrimitiveMesh::Capsule, {1.0f, 1.0f, 0.0f, 1.0f}},
        {"plane", PrimitiveMesh::Plane, {1.0f, 0.0f, 1.0f, 1.0f}},
    };
    // Looks down at 45 degrees, so that the plane shows its upper side; from level with it the
    // plane would be seen edge-on.
    AddCamera({0.0f, 2.0f, -2.0f}, {0.0f, 0.0f, 0.0f});
    GameObject* shown = nullptr;
    for (const PrimitiveCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (shown) world.Destroy(shown);
        world.RunFrame(0.0f);  // the destroyed object leaves at the end of the frame
        shown = AddSolid(c.mesh, {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f), c.color);
        const PixelImage frame = DrawFrame();
        const glm::vec4 centre = Centre(frame);
        for (int channel = 0; channel < 3; ++channel) {
            // The case colours use only 0 and 1 in each channel, so every channel is either lit or
            // must stay dark.
            if (c.color[channel] > 0.5f) {
                EXPECT_GT(centre[channel], 0.45f) << "channel " << channel << " is lit";
            } else {
                EXPECT_LT(centre[channel], 0.05f) << "channel " << channel << " stays dark";
            }
        }
        EXPECT_TRUE(ColorNear(Corner(frame), Background));
    }
}

TEST_P(MeshRenderingTest, WhatTheCameraMustNotSeeIsNotDrawn) {
    enum class Hide { OnLayerOutsideTheMask, ObjectInactive, RendererDisabled };
    const std::pair<const char*, Hide> cases[] = {
        {"layer outside the culling mask", Hide::OnLayerOutsideTheMask},
        {"inactive object", Hide::ObjectInactive},
        {"disabled renderer", Hide::RendererDisabled},
    };
    Camera* camera = AddCamera({0.0f, 0.0f, -3.0f}, {0.0f, 0.0f, 0.0f});
    for (const auto& [name, hide] : cases) {
        SCOPED_TRACE(name);
        // The first case takes layer 3 out of the mask, so it is put back before the next box has
        // to show.
        camera->SetCullingMask(Camera::AllLayers);
        GameObject* box = AddSolid(PrimitiveMesh::Box, {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f), {1.0f, 0.0f, 0.0f, 1.0f});
        box->SetLayer(3);
        // Without this check, a box that never showed at all would count as well hidden.
        ASSERT_FALSE(ColorNear(Centre(DrawFrame()), Background)) << "the box shows before it is hidden";
        switch (hide) {
            case Hide::OnLayerOutsideTheMask:
                camera->SetCullingMask(Camera::AllLayers & ~(1 << 3));
                break;
            case Hide::ObjectInactive:
                box->SetActive(false);
                break;
            case Hide::RendererDisabled:
                box->GetComponent<MeshRenderer>()->SetEnabled(false);
                break;
        }
        EXPECT_TRUE(ColorNear(Centre(DrawFrame()), Background));
        // The box must go before the next case: the first one is hidden only by the mask and would
        // show again once that is reset.
        world.Destroy(box);
        world.RunFrame(0.0f);
    }
}

// Only the outer side of a surface is drawn, and mirroring an object keeps its outer side out.
TEST_P(MeshRenderingTest, SurfacesShowOnlyTheirOuterSide) {
    struct Case {
        const char* name;
        float cameraHeight;
        glm::vec3 scale;
        bool drawn;
    };
    // A scale of -1 on one axis reverses the winding of the triangles, so culling that ignored it
    // would drop the mirrored plane seen from above.
    const Case cases[] = {
        {"plane seen from above", 3.0f, {1.0f, 1.0f, 1.0f}, true},
        {"plane seen from below", -3.0f, {1.0f, 1.0f, 1.0f}, false},
        {"mirrored plane seen from above", 3.0f, {-1.0f, 1.0f, 1.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera* camera = AddCamera({0.0f, c.cameraHeight, -0.5f}, {0.0f, 0.0f, 0.0f});
        GameObject* plane = AddSolid(PrimitiveMesh::Plane, {0.0f, 0.0f, 0.0f}, c.scale, {0.0f, 1.0f, 0.0f, 1.0f});
        const glm::vec4 centre = Centre(DrawFrame());
        EXPECT_EQ(!ColorNear(centre, Background), c.drawn);
        world.Destroy(plane);
        // Each case adds its own camera, so the old one leaves together with the plane.
        world.Destroy(&camera->GetGameObject());
        world.RunFrame(0.0f);
    }
}

TEST_P(MeshRenderingTest, NearerSolidsHideFartherOnesWhateverTheOrder) {
    AddCamera({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f});
    // The near box is made first, so if solids were simply painted in the order they were made,
    // the red one would cover it.
    AddSolid(PrimitiveMesh::Box, {0.0f, 0.0f, -1.0f}, glm::vec3(1.0f), {0.0f, 1.0f, 0.0f, 1.0f});  // near, made first
    AddSolid(PrimitiveMesh::Box, {0.0f, 0.0f, 1.0f}, glm::vec3(3.0f), {1.0f, 0.0f, 0.0f, 1.0f});   // far, larger
    const PixelImage frame = DrawFrame();
    const glm::vec4 centre = Centre(frame);
    EXPECT_GT(centre.g, 0.4f);
    EXPECT_LT(centre.r, 0.05f);
    // With a 60° view and 160 pixels, the near box reaches about 20 pixels from the middle and the
    // far one about 46; an offset of a fifth, 32 pixels, falls between them.
    const glm::vec4 aside = frame.Get(Size / 2 + Size / 5, Size / 2);  // beside the near box: the far one
    EXPECT_GT(aside.r, 0.4f);
    EXPECT_LT(aside.g, 0.05f);
}

TEST_P(MeshRenderingTest, SeeThroughColoursBlendOverWhatIsBehind) {
    AddCamera({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f});
    // Made before the box behind it. If it were also drawn first and filled the depth buffer, the
    // red box would be rejected there and could not show through.
    AddSolid(PrimitiveMesh::Box, {0.0f, 0.0f, -1.0f}, glm::vec3(1.0f), {0.0f, 0.0f, 1.0f, 0.5f});  // near, half see-through
    AddSolid(PrimitiveMesh::Box, {0.0f, 0.0f, 1.0f}, glm::vec3(3.0f), {1.0f, 0.0f, 0.0f, 1.0f});
    const glm::vec4 centre = Centre(DrawFrame());
    // At an alpha of 0.5 each box gives about half of its lit shade, so the bounds are about half
    // of those used for solid colours.
    EXPECT_GT(centre.r, 0.2f) << "the red box shows through";
    EXPECT_GT(centre.b, 0.2f) << "the blue box tints it";
    EXPECT_LT(centre.g, 0.05f);
}

}  // namespace
