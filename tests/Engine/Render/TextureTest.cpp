#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Engine/Camera/Camera.h"
#include "Engine/Camera/MeshRenderer.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Image.h"
#include "tests/Engine/Render/RenderFixture.h"

namespace {

using namespace Engine;
using Testing::Brightness;
using Testing::ColorNear;

class TextureTest : public Testing::RenderFixture {
protected:
    // A flat white box, like the belt, whose top fills the view from above, textured by name.
    Material& AddTexturedTop(const std::string& texture) {
        AddTopDownCamera(0.5f);
        GameObject* plane = AddSolid(PrimitiveMesh::Box, {0.0f, 0.0f, 0.0f}, {1.0f, 0.2f, 1.0f}, glm::vec4(1.0f));
        Material& material = plane->GetComponent<MeshRenderer>()->MaterialInstance();
        material.textureName = texture;
        return material;
    }

    // Brightness up the middle column of the frame, bottom to top (along the texture's v).
    std::vector<float> MiddleColumn(const PixelImage& frame) const {
        std::vector<float> column;
        for (int y = 0; y < Size; ++y) column.push_back(Brightness(frame.Get(Size / 2, y)));
        return column;
    }

    static float MeanDifference(const std::vector<float>& a, const std::vector<float>& b, int shift) {
        float total = 0.0f;
        const int n = static_cast<int>(a.size());
        for (int y = 0; y < n; ++y) total += std::abs(a[static_cast<std::size_t>(y)] - b[static_cast<std::size_t>((y + shift) % n)]);
        return total / static_cast<float>(n);
    }
};
RENDER_TEST_SUITE(TextureTest);

// Growing the belt's v offset by a share of a tile carries its stripes that share of the
// picture along +z (up the top-down picture), and a whole tile brings back the same picture:
// the belt scrolls seamlessly, the way it carries the bullets.
TEST_P(TextureTest, BeltOffsetCarriesTheStripesAlongTheBeltSeamlessly) {
    Material& material = AddTexturedTop("belt");
    const std::vector<float> still = MiddleColumn(DrawFrame());
    struct Case {
        float offset;
        int rowsUp;
    };
    for (const Case c : {Case{0.25f, Size / 4}, Case{0.5f, Size / 2}, Case{1.0f, 0}, Case{3.0f, 0}}) {
        SCOPED_TRACE(c.offset);
        material.textureOffset = {0.0f, c.offset};
        const std::vector<float> moved = MiddleColumn(DrawFrame());
        // Row y now shows what row y - rowsUp showed.
        EXPECT_LT(MeanDifference(moved, still, Size - c.rowsUp), 0.03f) << "the stripes moved by the offset";
        if (c.rowsUp != 0) {
            EXPECT_GT(MeanDifference(moved, still, 0), 0.1f) << "the picture changed";
        }
    }
}

TEST_P(TextureTest, TilingRepeatsTheTexture) {
    Material& material = AddTexturedTop("belt");
    const std::vector<float> once = MiddleColumn(DrawFrame());
    material.textureScale = {1.0f, 2.0f};
    const std::vector<float> twice = MiddleColumn(DrawFrame());
    // Either half of the twice-tiled picture is the whole once-tiled one, squeezed.
    float difference = 0.0f;
    for (int y = 0; y < Size / 2; ++y) {
        difference += std::abs(twice[static_cast<std::size_t>(y + Size / 2)] - once[static_cast<std::size_t>(2 * y)]);
    }
    EXPECT_LT(difference / (Size / 2), 0.06f);
}

TEST_P(TextureTest, AnUnknownNameIsDrawnPlainWhiteWithOneWarningPerName) {
    Material& material = AddTexturedTop("no-such-texture");
    material.color = {0.0f, 1.0f, 0.0f, 1.0f};
    GameObject* canvas = AddCanvas();
    auto* image = AddPanel(canvas, {0.0f, 0.0f}, {20.0f, 20.0f})->AddComponent<Image>("no-such-sprite");
    image->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    AddPanel(canvas, {20.0f, 0.0f}, {20.0f, 20.0f})->AddComponent<Image>("no-such-sprite");  // the same name again

    PixelImage frame;
    for (int i = 0; i < 3; ++i) frame = DrawFrame();

    EXPECT_EQ(log.Count(LogType::Warning, {"no-such-texture"}), 1);
    EXPECT_EQ(log.Count(LogType::Warning, {"no-such-sprite"}), 1);
    const glm::vec4 ground = frame.Get(Size / 2, Size / 2);
    EXPECT_GT(ground.g, 0.5f) << "the plane keeps its colour";
    EXPECT_LT(ground.r + ground.b, 0.05f);
    EXPECT_TRUE(ColorNear(frame.Get(10, 10), {1.0f, 0.0f, 0.0f, 1.0f})) << "the image is a plain rectangle of its colour";
}

TEST_P(TextureTest, NamedSpritesTakeTheirShape) {
    AddCamera({0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
    GameObject* canvas = AddCanvas();
    for (const char* sprite : {"coin", "star", "button"}) {
        SCOPED_TRACE(sprite);
        GameObject* panel = AddPanel(canvas, {0.0f, 0.0f}, {static_cast<float>(Size), static_cast<float>(Size)});
        panel->AddComponent<Image>(sprite);
        const PixelImage frame = DrawFrame();
        EXPECT_GT(Brightness(frame.Get(Size / 2, Size / 2)), 0.6f) << "the middle is covered";
        EXPECT_LT(Brightness(frame.Get(1, 1)), 0.05f) << "the corner is not: the sprite has a shape";
        world.Destroy(panel);
        world.RunFrame(0.0f);
    }
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

}  // namespace
