#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "Engine/Camera/Camera.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Render/MeshDrawer.h"
#include "Engine/Render/RenderQuality.h"
#include "tests/Engine/Render/RenderFixture.h"

namespace {

using namespace Engine;
using Testing::Brightness;

// A white floor seen from straight above, and a box floating over its centre: the main light
// throws the box's shadow onto the floor, off to the side away from the light.
class ShadowRenderingTest : public Testing::RenderFixture {
protected:
    static constexpr float BoxHeight = 1.5f;

    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        camera = AddTopDownCamera(3.0f);
        AddSolid(PrimitiveMesh::Plane, {0.0f, 0.0f, 0.0f}, {10.0f, 1.0f, 10.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
        box = AddSolid(PrimitiveMesh::Box, {0.0f, BoxHeight, 0.0f}, glm::vec3(0.8f), {0.9f, 0.2f, 0.2f, 1.0f});
        // Where the light through the box's centre meets the floor, and the same spot mirrored
        // about the box, which the light reaches.
        const glm::vec3 light = glm::normalize(MeshDrawer::LightDirection);
        const glm::vec3 offset = -light * (BoxHeight / light.y);
        shadowSpot = glm::vec3(offset.x, 0.0f, offset.z);
        litSpot = -shadowSpot;
    }

    float FloorBrightness(const PixelImage& frame, const glm::vec3& spot) const {
        const glm::vec3 screen = camera->WorldToScreenPoint(spot);
        return Brightness(frame.Get(static_cast<int>(screen.x), static_cast<int>(screen.y)));
    }

    // The pixels on the line from the middle of the shadow to the lit spot that lie between a
    // tenth and nine tenths of the way from the shadow's brightness to the light's: none for a
    // hard step, more the wider the edge.
    int PixelsOnTheEdge(const PixelImage& frame) const {
        const float dark = FloorBrightness(frame, shadowSpot);
        const float light = FloorBrightness(frame, litSpot);
        int between = 0;
        glm::ivec2 last(-1);
        for (int step = 0; step <= 400; ++step) {
            const glm::vec3 spot = glm::mix(shadowSpot, litSpot, static_cast<float>(step) / 400.0f);
            const glm::vec3 screen = camera->WorldToScreenPoint(spot);
            const glm::ivec2 pixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
            if (pixel == last) continue;
            last = pixel;
            const float brightness = FloorBrightness(frame, spot);
            if (brightness > dark + 0.1f * (light - dark) && brightness < light - 0.1f * (light - dark)) ++between;
        }
        return between;
    }

    // The preset drawn with, made active.
    RenderPipelineAsset& Pipeline() {
        RenderQuality& quality = RenderQuality::Of(world);
        quality.SetActivePipeline(0);
        return *quality.ActivePipeline();
    }

    Camera* camera = nullptr;
    GameObject* box = nullptr;
    glm::vec3 shadowSpot{0.0f};
    glm::vec3 litSpot{0.0f};
};
RENDER_TEST_SUITE(ShadowRenderingTest);

TEST_P(ShadowRenderingTest, AnObjectThrowsItsShadowAwayFromTheLight) {
    struct Case {
        const char* name;
        bool usePreset;
        int resolution;
        int cascades;
    };
    const Case cases[] = {
        {"the renderer's defaults", false, 0, 0},
        {"the smallest map", true, RenderPresets::MinShadowmapResolution, 1},
        {"the largest map", true, RenderPresets::MaxShadowmapResolution, 1},
        {"two cascades", true, 1024, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.usePreset) {
            RenderPipelineAsset& pipeline = Pipeline();
            pipeline.mainLightShadowmapResolution = c.resolution;
            pipeline.shadowCascadeCount = c.cascades;
        }
        const PixelImage frame = DrawFrame();
        const float shadowed = FloorBrightness(frame, shadowSpot);
        const float lit = FloorBrightness(frame, litSpot);
        EXPECT_GT(lit, 0.85f) << "the floor in full light";
        EXPECT_LT(shadowed, lit * 0.75f) << "the floor in the box's shadow";
    }
    EXPECT_EQ(log.Count(LogType::Warning) + log.Count(LogType::Error), 0);
}

// A surface is not shadowed by itself: the lit floor is evenly lit everywhere out of the shadow.
TEST_P(ShadowRenderingTest, ALitSurfaceDoesNotShadowItself) {
    box->SetActive(false);
    const PixelImage frame = DrawFrame();
    const float centre = FloorBrightness(frame, {0.0f, 0.0f, 0.0f});
    for (const glm::vec3& spot : {shadowSpot, litSpot, glm::vec3(2.5f, 0.0f, 2.5f), glm::vec3(-2.5f, 0.0f, -2.5f)}) {
        EXPECT_NEAR(FloorBrightness(frame, spot), centre, 0.01f) << spot.x << ", " << spot.z;
    }
}

// Casters go into the map by their faces turned away from the light, mirrored or not: a lone
// plane lit on its front, like the ground, casts nothing (and does not cost a fill of the map).
TEST_P(ShadowRenderingTest, ALonePlaneLitOnItsFrontCastsNothing) {
    box->SetActive(false);
    GameObject* plane =
        AddSolid(PrimitiveMesh::Plane, {0.0f, BoxHeight, 0.0f}, glm::vec3(0.8f), {0.9f, 0.2f, 0.2f, 1.0f});
    for (const glm::vec3 scale : {glm::vec3(0.8f), glm::vec3(-0.8f, 0.8f, 0.8f)}) {
        SCOPED_TRACE(scale.x);
        plane->GetTransform().SetLocalScale(scale);
        const PixelImage frame = DrawFrame();
        EXPECT_NEAR(FloorBrightness(frame, shadowSpot), FloorBrightness(frame, litSpot), 0.01f);
    }
    // Turned over, its lit side is its back, and it casts.
    plane->GetTransform().SetLocalScale({0.8f, -0.8f, 0.8f});
    const PixelImage frame = DrawFrame();
    EXPECT_LT(FloorBrightness(frame, shadowSpot), FloorBrightness(frame, litSpot) * 0.75f);
}

// The floor lies 5 units ahead of the camera: beyond a shorter shadow distance it is not shadowed.
TEST_P(ShadowRenderingTest, NothingIsShadowedBeyondTheShadowDistance) {
    Pipeline().shadowDistance = 4.0f;
    const PixelImage frame = DrawFrame();
    EXPECT_NEAR(FloorBrightness(frame, shadowSpot), FloorBrightness(frame, litSpot), 0.01f);

    Pipeline().shadowDistance = 6.0f;
    const PixelImage nearer = DrawFrame();
    EXPECT_LT(FloorBrightness(nearer, shadowSpot), FloorBrightness(nearer, litSpot) * 0.75f);
}

// The second cascade reaches what the first leaves: a floor farther than a fifth of the
// distance is shadowed through it.
TEST_P(ShadowRenderingTest, TheSecondCascadeShadowsWhatLiesBeyondTheFirst) {
    RenderPipelineAsset& pipeline = Pipeline();
    pipeline.shadowCascadeCount = 2;
    pipeline.shadowDistance = 20.0f;  // the first cascade ends 4 units ahead, above the floor
    const PixelImage frame = DrawFrame();
    EXPECT_LT(FloorBrightness(frame, shadowSpot), FloorBrightness(frame, litSpot) * 0.75f);
}

// A shadow's edge is a ramp from shadow to light, not a step: with one cascade the sampler's
// filtered read makes it, with two the four reads. A step would leave no pixel between.
TEST_P(ShadowRenderingTest, TheShadowsEdgeIsSoftWithOneCascadeAndWithTwo) {
    for (const int cascades : {1, 2}) {
        SCOPED_TRACE(cascades);
        RenderPipelineAsset& pipeline = Pipeline();
        pipeline.mainLightShadowmapResolution = 256;  // texels about as large as the pixels
        pipeline.shadowCascadeCount = cascades;
        pipeline.shadowDistance = 6.0f;
        EXPECT_GE(PixelsOnTheEdge(DrawFrame()), 1);
    }
}

// Four reads half a texel apart widen the edge the one filtered read makes.
TEST_P(ShadowRenderingTest, FourReadsMakeAWiderEdgeThanOne) {
    RenderPipelineAsset& pipeline = Pipeline();
    pipeline.mainLightShadowmapResolution = 256;
    pipeline.shadowDistance = 6.0f;
    renderer->SetShadowLookup(Renderer::ShadowLookup::OneRead);
    const int oneRead = PixelsOnTheEdge(DrawFrame());
    renderer->SetShadowLookup(Renderer::ShadowLookup::FourReads);
    const int fourReads = PixelsOnTheEdge(DrawFrame());
    EXPECT_GT(fourReads, oneRead);
}

// The lookups a benchmark compares all shadow the floor but None, which draws the map and reads
// nothing from it: the floor is as bright in the box's shadow as in the light.
TEST_P(ShadowRenderingTest, EveryShadowLookupButNoneShadowsTheFloor) {
    using Lookup = Renderer::ShadowLookup;
    const struct {
        const char* name;
        Lookup lookup;
        bool shadowed;
    } cases[] = {
        {"the rung's own", Lookup::RungsOwn, true},
        {"one read", Lookup::OneRead, true},
        {"four reads", Lookup::FourReads, true},
        {"none", Lookup::None, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        renderer->SetShadowLookup(c.lookup);
        const PixelImage frame = DrawFrame();
        const float shadowed = FloorBrightness(frame, shadowSpot);
        const float lit = FloorBrightness(frame, litSpot);
        if (c.shadowed) {
            EXPECT_LT(shadowed, lit * 0.75f);
        } else {
            EXPECT_NEAR(shadowed, lit, 0.01f);
        }
    }
}

}  // namespace
