#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cmath>
#include <limits>

#include "Engine/Camera/Camera.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Render/RenderQuality.h"
#include "Engine/UI/Image.h"
#include "tests/Engine/Render/RenderFixture.h"

namespace {

using namespace Engine;
using Testing::ColorNear;

constexpr glm::vec4 Red{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 Green{0.0f, 1.0f, 0.0f, 1.0f};

// A scene seen from straight above, drawn through the world's render quality.
class BackBufferRenderingTest : public Testing::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        camera = AddTopDownCamera(3.0f);
        RenderQuality::Of(world).SetActivePipeline(0);
    }

    RenderPipelineAsset& Pipeline() { return *RenderQuality::Of(world).ActivePipeline(); }
    void SetBackBuffer(int width, int height) { RenderQuality::Of(world).SetBackBufferResolution(width, height, true); }

    // How many pixels of the row, between the columns, are a blend of the two colours rather
    // than either.
    static int MixedPixels(const PixelImage& frame, int row, int fromColumn, int toColumn, const glm::vec4& a,
                           const glm::vec4& b) {
        int mixed = 0;
        for (int x = fromColumn; x < toColumn; ++x) {
            const glm::vec4 pixel = frame.Get(x, row);
            if (!ColorNear(pixel, a, 0.05f) && !ColorNear(pixel, b, 0.05f)) ++mixed;
        }
        return mixed;
    }

    Camera* camera = nullptr;
};
RENDER_TEST_SUITE(BackBufferRenderingTest);

// The scene goes into a picture of the back buffer's size (times the render scale) stretched
// over the window, so a sharp edge in it spreads over the stretch; the interface is drawn at the
// window's own resolution and keeps its edges.
TEST_P(BackBufferRenderingTest, TheSceneFollowsTheBackBufferAndTheInterfaceStaysSharp) {
    // Red covers the scene's left half, the clear colour its right half.
    AddSolid(PrimitiveMesh::Box, {-5.0f, 0.0f, 0.0f}, {10.0f, 0.1f, 10.0f}, Red);
    auto* panel = AddPanel(AddCanvas(), {100.0f, 120.0f}, {40.0f, 30.0f})->AddComponent<Image>();
    panel->SetColor(Green);
    const int edge = static_cast<int>(camera->WorldToScreenPoint({0.0f, 0.0f, 0.0f}).x);
    ASSERT_NEAR(edge, Size / 2, 1);
    const glm::vec4 lit = DrawFrame().Get(10, 40);  // the red box, lit

    struct Case {
        const char* name;
        glm::ivec2 backBuffer;
        float renderScale;
        int minBlur;  // mixed pixels across the scene's edge, at least
        int maxBlur;  // and at most
    };
    const Case cases[] = {
        {"the window's own size", {0, 0}, 1.0f, 0, 2},
        {"a tenth of the window", {16, 16}, 1.0f, 6, Size},
        {"a quarter by render scale", {0, 0}, 0.25f, 3, Size},
        {"half the window, halved by render scale", {Size / 2, Size / 2}, 0.5f, 3, Size},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetBackBuffer(c.backBuffer.x, c.backBuffer.y);
        Pipeline().renderScale = c.renderScale;
        const PixelImage frame = DrawFrame();
        const int blur = MixedPixels(frame, 40, edge - 15, edge + 15, lit, Background);
        EXPECT_GE(blur, c.minBlur);
        EXPECT_LE(blur, c.maxBlur);
        // The panel's edges, over the plain clear colour, stay one pixel sharp.
        EXPECT_TRUE(ColorNear(frame.Get(99, 135), Background));
        EXPECT_TRUE(ColorNear(frame.Get(100, 135), Green));
        EXPECT_TRUE(ColorNear(frame.Get(139, 135), Green));
        EXPECT_TRUE(ColorNear(frame.Get(140, 135), Background));
        EXPECT_TRUE(ColorNear(frame.Get(Size - 2, 2), Background)) << "the stretched scene fills the window";
    }
}

// More samples a pixel smooth a slanted edge into blends; one sample leaves it stepped.
TEST_P(BackBufferRenderingTest, MultisamplingSmoothsEdges) {
    GameObject* box = AddSolid(PrimitiveMesh::Box, {0.0f, 0.0f, 0.0f}, {2.5f, 0.1f, 2.5f}, Red);
    box->GetTransform().SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    const glm::vec4 lit = DrawFrame().Get(Size / 2, Size / 2);
    auto mixedInFrame = [&](const PixelImage& frame) {
        int mixed = 0;
        for (int row = 0; row < Size; ++row) mixed += MixedPixels(frame, row, 0, Size, lit, Background);
        return mixed;
    };
    ASSERT_EQ(mixedInFrame(DrawFrame()), 0) << "one sample: every pixel is the box or the clear colour";
    for (int samples : {2, 4}) {
        SCOPED_TRACE(samples);
        Pipeline().msaaSampleCount = samples;
        EXPECT_GT(mixedInFrame(DrawFrame()), 100);
    }
}

// A picture larger than the device makes is drawn at the window's own size instead, and the
// log says so once, not every frame.
TEST_P(BackBufferRenderingTest, ABackBufferTheDeviceCannotMakeFallsBackToTheWindowsSize) {
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSide);
    const int tooLarge = maxSide + 4;
    if (tooLarge > RenderQuality::MaxBackBufferSide) GTEST_SKIP() << "this device makes pictures of " << maxSide;
    GameObject* box = AddSolid(PrimitiveMesh::Box, {0.0f, 0.0f, 0.0f}, {2.5f, 0.1f, 2.5f}, Red);
    box->GetTransform().SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    for (int samples : {1, 4}) {
        SCOPED_TRACE(samples);
        Pipeline().msaaSampleCount = samples;
        SetBackBuffer(0, 0);
        const PixelImage atWindowSize = DrawFrame();
        SetBackBuffer(tooLarge, 64);
        for (int frame = 0; frame < 3; ++frame) {
            const PixelImage fallen = DrawFrame();
            EXPECT_EQ(fallen.rgba, atWindowSize.rgba);
        }
    }
    EXPECT_EQ(log.Count(LogType::Warning, {"cannot make a", "scene picture", "the window's own size"}), 2);
}

// Fields set out of range straight on the preset are drawn as corrected, and said once.
TEST_P(BackBufferRenderingTest, APresetOutOfRangeIsDrawnCorrectedAndSaidOnce) {
    AddSolid(PrimitiveMesh::Box, {-5.0f, 0.0f, 0.0f}, {10.0f, 0.1f, 10.0f}, Red);
    const PixelImage sound = DrawFrame();
    RenderPipelineAsset& pipeline = Pipeline();
    pipeline.msaaSampleCount = 3;
    pipeline.renderScale = std::numeric_limits<float>::quiet_NaN();
    pipeline.shadowCascadeCount = 0;
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(DrawFrame().rgba, sound.rgba);
    EXPECT_EQ(log.Count(LogType::Warning, {"render pipeline 'Low'", "msaaSampleCount: 3", "renderScale: nan"}), 1);
}

}  // namespace
