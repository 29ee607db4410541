// The bitmap-font text of the debug screens: its mesh over the glyph atlas, and the atlas built
// from the DejaVu font at start.

#include <string>

#include <gtest/gtest.h>

#include "Engine/UI/MeshGraphic.h"
#include "Engine/UI/UiTexture.h"
#include "Framework/Debug/DebugFont.h"
#include "Framework/Debug/DebugText.h"

namespace {

using Engine::Rect;
using Engine::UIMesh;
using Engine::UIVertex;
using Ostrel::HyperCasual::DebugText;

// The rectangle of a graphic of this size, relative to its pivot.
Rect LocalRect(glm::vec2 size, glm::vec2 pivot) { return Rect{-size * pivot, size}; }

// The upper left corner of a glyph quad (its first vertex) and its texture's upper left corner.
struct Glyph {
    glm::vec2 corner;
    glm::vec2 uv;
};
Glyph GlyphAt(const UIMesh& mesh, std::size_t quad) {
    const UIVertex& first = mesh.Vertices()[quad * 4];
    return {first.position, first.uv};
}

TEST(DebugText, ABackgroundOverTheWholeRectangleThenOneQuadPerVisibleCharacter) {
    DebugText text;
    text.backGroundColor = {0.0f, 0.0f, 0.0f, 0.5f};
    text.SetColor({1.0f, 0.5f, 0.0f, 1.0f});
    text.SetText("A\nB C");
    const UIMesh& mesh = text.Mesh(LocalRect({200.0f, 100.0f}, {0.5f, 0.5f}));

    ASSERT_EQ(mesh.QuadCount(), 4u) << "the background, A, B and C; the space and line feed draw nothing";
    ASSERT_EQ(mesh.Indices().size(), 24u);
    EXPECT_EQ(std::vector<std::uint32_t>(mesh.Indices().begin(), mesh.Indices().begin() + 6),
              (std::vector<std::uint32_t>{0, 1, 2, 2, 3, 0}));
    // The background: the whole rectangle in its colour, 8-bit with rounding (0.5 -> 128).
    EXPECT_EQ(mesh.Vertices()[0].position, glm::vec2(-100.0f, -50.0f));
    EXPECT_EQ(mesh.Vertices()[2].position, glm::vec2(100.0f, 50.0f));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(mesh.Vertices()[i].color, glm::u8vec4(0, 0, 0, 128));

    // 'A' (65): column 1, row 4 from the top; eight units in from the upper left corner.
    EXPECT_EQ(GlyphAt(mesh, 1).corner, glm::vec2(-92.0f, 42.0f));
    EXPECT_EQ(GlyphAt(mesh, 1).uv, glm::vec2(1.0f / 16.0f, 1.0f - 4.0f / 16.0f));
    // Twice as high as wide, a cell of the atlas.
    EXPECT_EQ(mesh.Vertices()[6].position, glm::vec2(-92.0f + 16.0f, 42.0f - 32.0f));
    EXPECT_EQ(mesh.Vertices()[6].uv, glm::vec2(2.0f / 16.0f, 1.0f - 5.0f / 16.0f));
    EXPECT_EQ(mesh.Vertices()[4].color, glm::u8vec4(255, 128, 0, 255));
    // The line feed starts one line lower at the left margin; the space leaves one glyph's gap.
    EXPECT_EQ(GlyphAt(mesh, 2).corner, glm::vec2(-92.0f, 42.0f - 36.0f));
    EXPECT_EQ(GlyphAt(mesh, 3).corner, glm::vec2(-92.0f + 2.0f * 17.0f, 42.0f - 36.0f));
    EXPECT_EQ(GlyphAt(mesh, 3).uv, glm::vec2(3.0f / 16.0f, 1.0f - 4.0f / 16.0f));  // 'C' is 67
}

TEST(DebugText, TheTextStartsInsideTheRectangleWhateverThePivot) {
    // A view pinned by its upper left corner, as the FPS overlay is.
    DebugText text;
    text.SetText("X");
    for (const glm::vec2 pivot : {glm::vec2(0.0f, 1.0f), glm::vec2(0.5f, 0.5f), glm::vec2(1.0f, 0.0f)}) {
        SCOPED_TRACE(testing::Message() << pivot.x << ", " << pivot.y);
        const Rect rect = LocalRect({200.0f, 100.0f}, pivot);
        const UIMesh& mesh = text.Mesh(rect);
        ASSERT_EQ(mesh.QuadCount(), 2u);
        EXPECT_EQ(GlyphAt(mesh, 1).corner, glm::vec2(rect.min.x + 8.0f, rect.Max().y - 8.0f));
    }
}

TEST(DebugText, ANewTextBuildsANewMesh) {
    DebugText text;
    const Rect rect = LocalRect({300.0f, 80.0f}, {0.5f, 0.5f});
    text.SetText("ab");
    EXPECT_EQ(text.Mesh(rect).QuadCount(), 3u);
    text.SetText("abcd");
    EXPECT_EQ(text.Mesh(rect).QuadCount(), 5u);
    text.charWidth = 10.0f;
    text.SetVerticesDirty();
    EXPECT_EQ(text.Mesh(rect).Vertices()[5].position.x - text.Mesh(rect).Vertices()[4].position.x, 10.0f);
}

TEST(DebugFont, TheAtlasHoldsASCIIInSixteenBySixteenCellsBuiltFromTheFont) {
    const std::shared_ptr<const Engine::UiTexture> atlas = Ostrel::HyperCasual::DebugFontAtlas();
    ASSERT_NE(atlas, nullptr) << "fonts-dejavu-core is installed";
    ASSERT_EQ(atlas->width, 16 * 32);
    ASSERT_EQ(atlas->height, 16 * 64);
    EXPECT_EQ(atlas, Ostrel::HyperCasual::DebugFontAtlas()) << "built once";

    // How many pixels of a character's cell are covered; rows of the image run from the bottom.
    auto covered = [&atlas](int code) {
        const int left = (code % 16) * 32, top = (code / 16) * 64;
        int count = 0;
        for (int y = top; y < top + 64; ++y) {
            for (int x = left; x < left + 32; ++x) {
                const std::size_t at =
                    (static_cast<std::size_t>(atlas->height - 1 - y) * static_cast<std::size_t>(atlas->width) +
                     static_cast<std::size_t>(x)) * 4;
                count += atlas->rgba[at + 3] > 128 ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_EQ(covered(0), 32 * 64) << "the solid cell the backgrounds are drawn from";
    EXPECT_EQ(covered(' '), 0);
    EXPECT_EQ(covered(200), 0) << "nothing past ASCII";
    EXPECT_GT(covered('M'), covered('.')) << "glyphs, not blocks";
    EXPECT_GT(covered('.'), 0);
    for (int code = 33; code <= 126; ++code) EXPECT_GT(covered(code), 0) << "character " << code;
}

}  // namespace
