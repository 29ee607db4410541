/*
 * Draws labels into a window and judges them by the pixels they leave: how many are lit, where
 * they lie and how far they reach. Tests that compare texts go through DrawAlone, which adds a
 * label, draws a frame, measures it and removes the label again, so that no text covers another.
 * World labels are placed by hand after the canvas is gone, and the text cache is tested on an
 * instance of its own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Engine/Camera/Camera.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Render/TextCache.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Text.h"
#include "tests/Engine/Render/RenderFixture.h"

namespace {

using namespace Engine;

constexpr glm::vec4 Black{0.0f, 0.0f, 0.0f, 1.0f};

// Where the pixels that pass a test lie.
struct Footprint {
    int count = 0;
    // Both corners start outside any frame drawn here, so the first match sets them. If nothing
    // matches they keep these values, which is why the sizes below ask count first.
    glm::ivec2 min{1 << 20};
    glm::ivec2 max{-1};
    glm::vec2 centre{0.0f};

    // Both ends are included, hence the + 1: a single column at x = 5 has min and max 5 and width
    // 1.
    int Width() const { return count ? max.x - min.x + 1 : 0; }
    int Height() const { return count ? max.y - min.y + 1 : 0; }
};

Footprint FindPixels(const PixelImage& frame, const std::function<bool(const glm::vec4&)>& test) {
    Footprint found;
    glm::vec2 sum(0.0f);
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            if (!test(frame.Get(x, y))) continue;
            ++found.count;
            found.min = glm::min(found.min, glm::ivec2(x, y));
            found.max = glm::max(found.max, glm::ivec2(x, y));
            sum += glm::vec2(x, y);
        }
    }
    // With no match the centre stays at zero, which is also a real position, so count has to be
    // checked before the centre means anything.
    if (found.count) found.centre = sum / static_cast<float>(found.count);
    return found;
}

bool IsWhite(const glm::vec4& c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; }
// Adding the channels lets coloured pixels count as well: pure red gives 1.0, the black background
// 0.
bool IsLit(const glm::vec4& c) { return c.r + c.g + c.b > 0.6f; }
bool IsGold(const glm::vec4& c) { return c.r > 0.6f && c.g > 0.45f && c.b < 0.3f; }

class TextRenderingTest : public Testing::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so this one
        // has to stop by itself before it builds on the fixture.
        if (IsSkipped() || HasFatalFailure()) return;
        camera = AddCamera({0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 1.0f}, Black);
        canvas = AddCanvas();
    }

    // The rectangle runs from 10 to 150 on both axes, so its middle is at 80.
    Text* AddLabel(const std::string& text, Alignment alignment, float fontSize = 24.0f) {
        auto* label = AddPanel(canvas, {10.0f, 10.0f}, {140.0f, 140.0f})->AddComponent<Text>(text);
        label->SetAlignment(alignment);
        label->SetFontSize(fontSize);
        return label;
    }

    // The footprint of the lit pixels of a label drawn alone.
    Footprint DrawAlone(const std::string& text, Alignment alignment = Alignment::MiddleCenter, float fontSize = 24.0f) {
        Text* label = AddLabel(text, alignment, fontSize);
        const Footprint found = FindPixels(DrawFrame(), IsLit);
        world.Destroy(&label->GetGameObject());
        world.RunFrame(0.0f);
        return found;
    }

    Camera* camera = nullptr;
    GameObject* canvas = nullptr;
};
RENDER_TEST_SUITE(TextRenderingTest);

TEST_P(TextRenderingTest, ALabelSitsInItsRectangleByItsAlignment) {
    struct Case {
        Alignment alignment;
        glm::vec2 centreLow, centreHigh;  // where the letters' centre must lie
    };
    // The windows are 40 pixels wide towards an edge and 30 around the middle, with y growing
    // upwards: upper left means x from 10 to 50 and y from 110 to 150.
    const Case cases[] = {
        {Alignment::UpperLeft, {10.0f, 110.0f}, {50.0f, 150.0f}},
        {Alignment::MiddleCenter, {65.0f, 65.0f}, {95.0f, 95.0f}},
        {Alignment::LowerRight, {110.0f, 10.0f}, {150.0f, 50.0f}},
        {Alignment::MiddleLeft, {10.0f, 65.0f}, {50.0f, 95.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        const Footprint letters = DrawAlone("HI", c.alignment);
        ASSERT_GT(letters.count, 20) << "the letters are drawn";
        EXPECT_GE(letters.centre.x, c.centreLow.x);
        EXPECT_LE(letters.centre.x, c.centreHigh.x);
        EXPECT_GE(letters.centre.y, c.centreLow.y);
        EXPECT_LE(letters.centre.y, c.centreHigh.y);
        EXPECT_GE(letters.min.x, 9);
        EXPECT_LE(letters.max.x, 151) << "inside the rectangle";
        EXPECT_GE(letters.min.y, 9);
        EXPECT_LE(letters.max.y, 151);
        // About one em high: capitals of a 24-pixel font, with their outline.
        EXPECT_GE(letters.Height(), 14);
        EXPECT_LE(letters.Height(), 30);
    }
}

TEST_P(TextRenderingTest, TheColourTintsTheLetters) {
    AddLabel("HI", Alignment::MiddleCenter, 40.0f)->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    const PixelImage frame = DrawFrame();
    EXPECT_GT(FindPixels(frame, [](const glm::vec4& c) { return c.r > 0.8f && c.g < 0.2f && c.b < 0.2f; }).count, 50);
    EXPECT_EQ(FindPixels(frame, IsWhite).count, 0);
}

TEST_P(TextRenderingTest, LinesBreakAtNewlines) {
    const Footprint one = DrawAlone("HI");
    const Footprint two = DrawAlone("HI\nHI");
    EXPECT_NEAR(two.Width(), one.Width(), 2);
    EXPECT_GE(two.Height(), one.Height() + 20) << "the second line is about 1.2 em lower";
    EXPECT_NEAR(two.centre.y, one.centre.y, 3.0f) << "the block of lines is centred as a whole";
}

// A sprite tag draws the named sprite as an icon one em wide; a tag without a name leaves
// nothing; the markup itself never shows.
TEST_P(TextRenderingTest, SpriteTagsBecomeIconsNeverMarkup) {
    const Footprint digits = DrawAlone("42");
    const Footprint withCoin = DrawAlone("<sprite name=coin>42");
    const Footprint withNameless = DrawAlone("<sprite=3>42");
    EXPECT_EQ(withNameless.Width(), digits.Width()) << "a nameless tag takes no room";
    // The icon's em is 24 pixels here, inside the allowed growth of 18 to 28; the markup drawn as
    // letters would be far wider.
    EXPECT_GE(withCoin.Width(), digits.Width() + 18);
    EXPECT_LE(withCoin.Width(), digits.Width() + 28) << "one em for the icon, no room for the markup";

    AddLabel("<sprite name=\"coin\">", Alignment::MiddleCenter);
    EXPECT_GT(FindPixels(DrawFrame(), IsGold).count, 100) << "the icon is a gold coin";
}

// A text in the world with no canvas above it is drawn flat on the screen where its object
// projects, larger when nearer; one on a layer the camera does not see, or behind it, is not.
TEST_P(TextRenderingTest, WorldLabelsFollowTheirObjectAndShrinkWithDistance) {
    // With the canvas gone, the text created next has none above it; AddLabel can no longer be
    // used in this test.
    world.Destroy(canvas);
    world.RunFrame(0.0f);
    GameObject* object = world.CreateObject("Label");
    auto* label = object->AddComponent<Text>("88");
    label->SetFontSize(40.0f);
    label->SetAlignment(Alignment::MiddleCenter);

    // The camera stands at z = -1, so z = 4 is 5 units away and z = 9 is 10 units away, which
    // gives the height ratio of 2 below.
    object->GetTransform().SetLocalPosition({0.0f, 0.0f, 4.0f});
    const Footprint near = FindPixels(DrawFrame(), IsLit);
    object->GetTransform().SetLocalPosition({0.0f, 0.0f, 9.0f});
    const Footprint far = FindPixels(DrawFrame(), IsLit);
    ASSERT_GT(near.count, 0);
    ASSERT_GT(far.count, 0);
    EXPECT_NEAR(near.centre.x, Size / 2, 3.0f);
    EXPECT_NEAR(near.centre.y, Size / 2, 3.0f);
    EXPECT_NEAR(static_cast<float>(near.Height()) / static_cast<float>(far.Height()), 2.0f, 0.4f)
        << "twice as far, half as big";

    object->GetTransform().SetLocalPosition({2.0f, 0.0f, 9.0f});
    const glm::vec3 projected = camera->WorldToScreenPoint({2.0f, 0.0f, 9.0f});
    EXPECT_NEAR(FindPixels(DrawFrame(), IsLit).centre.x, projected.x, 3.0f);

    object->GetTransform().SetLocalPosition({0.0f, 0.0f, -3.0f});
    EXPECT_EQ(FindPixels(DrawFrame(), IsLit).count, 0) << "behind the camera";
    // Back to a place where the label was seen before, so only the layer can hide it.
    object->GetTransform().SetLocalPosition({0.0f, 0.0f, 4.0f});
    object->SetLayer(4);
    camera->SetCullingMask(Camera::AllLayers & ~(1 << 4));
    EXPECT_EQ(FindPixels(DrawFrame(), IsLit).count, 0) << "on a hidden layer";
}

TEST_P(TextRenderingTest, TheCacheKeepsTextsInUseAndDropsTheRest) {
    TextCache cache;
    ASSERT_TRUE(cache.HasFont());
    const TextTexture* kept = cache.Get("kept", 20);
    ASSERT_NE(kept, nullptr);
    // The texture is remembered by its number, so the later checks do not lean on the pointer
    // still leading to a live entry.
    const GLuint keptTexture = kept->texture;
    ASSERT_NE(cache.Get("dropped", 20), nullptr);
    EXPECT_NE(cache.Get("kept", 30)->texture, keptTexture) << "another size is another entry";
    EXPECT_EQ(cache.EntryCount(), 3u);
    // A newly built string has the same characters at another address: entries are matched by
    // content.
    EXPECT_EQ(cache.Get(std::string("kept"), 20)->texture, keptTexture) << "the same text and size is reused";
    EXPECT_EQ(cache.EntryCount(), 3u);

    // The loop runs one pass more than the limit. Asking for the text before each EndFrame keeps
    // it in use, while the other two entries go unasked through all passes and are dropped.
    for (int frame = 0; frame <= TextCache::UnusedFramesBeforeEviction; ++frame) {
        ASSERT_NE(cache.Get("kept", 20), nullptr);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.EntryCount(), 1u) << "only the text asked for every frame is left";
    EXPECT_EQ(cache.Get("kept", 20)->texture, keptTexture);
    EXPECT_EQ(cache.Get("", 20), nullptr) << "an empty line has no texture";
}

}  // namespace
