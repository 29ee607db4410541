/*
 * Draws user interface images and reads single pixels back to check slicing, vertical fill and
 * grayscale materials. SetUp gives each test a camera that clears to black and an empty canvas; a
 * test adds panels to it, changes their settings and compares the pixels of DrawFrame with colours
 * worked out by hand. The sampled positions use the same coordinates as the rectangles, counted
 * from the lower left, and sit a few pixels away from the expected edges.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Camera/Material.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Render/QuadBatch.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRect.h"
#include "tests/Engine/Render/RenderFixture.h"

namespace {

using namespace Engine;
using Testing::Brightness;
using Testing::ColorNear;

constexpr glm::vec4 Black{0.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 Red{1.0f, 0.0f, 0.0f, 1.0f};

class ImageRenderingTest : public Testing::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before anything is added to the world.
        if (IsSkipped() || HasFatalFailure()) return;
        AddCamera({0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 0.0f}, Black);
        canvas = AddCanvas();
    }

    Image* AddImage(const std::string& sprite, const glm::vec2& lowerLeft, const glm::vec2& size,
                    const glm::vec4& color) {
        auto* image = AddPanel(canvas, lowerLeft, size)->AddComponent<Image>(sprite);
        image->SetColor(color);
        return image;
    }

    // Each call makes a separate material, and the flag is set before the pointer becomes one to
    // const.
    static std::shared_ptr<const Material> Grayscale() {
        auto material = std::make_shared<Material>();
        material->grayscale = true;
        return material;
    }

    GameObject* canvas = nullptr;
};
RENDER_TEST_SUITE(ImageRenderingTest);

// The panel's corners are round with a radius of 40 texels. Sliced at half scale on a wide
// rectangle they stay round with a radius of 20 pixels; stretched, they would be 47 by 31
// pixels and leave the point (10, 10) from the corner uncovered.
TEST_P(ImageRenderingTest, ASlicedPanelKeepsRoundCornersOfItsOwnSize) {
    Image* panel = AddImage("panel", {5.0f, 30.0f}, {150.0f, 100.0f}, Red);
    panel->SetType(Image::Type::Sliced);
    panel->SetBorderScale(0.5f);
    PixelImage frame = DrawFrame();
    // The rectangle spans x 5 to 155 and y 30 to 130, so the lower left corner's circle is centred
    // on (25, 50). The point (15, 40) is about 14 pixels from it, within the radius of 20; (7, 32)
    // is about 25 away and stays black.
    EXPECT_TRUE(ColorNear(frame.Get(5 + 10, 30 + 10), Red)) << "inside the small round corner";
    EXPECT_TRUE(ColorNear(frame.Get(5 + 2, 30 + 2), Black)) << "outside it";
    EXPECT_TRUE(ColorNear(frame.Get(155 - 10, 130 - 10), Red)) << "the opposite corner alike";
    EXPECT_TRUE(ColorNear(frame.Get(155 - 2, 130 - 2), Black));
    EXPECT_TRUE(ColorNear(frame.Get(80, 31), Red)) << "the edges run straight to the border";
    EXPECT_TRUE(ColorNear(frame.Get(80, 80), Red)) << "the middle is filled";

    // Stretched, the corner is an ellipse centred near (52, 61). For the same point (15, 40),
    // (37/47)² + (21/31)² is about 1.08, just over 1, so it now falls outside.
    panel->SetType(Image::Type::Simple);
    frame = DrawFrame();
    EXPECT_TRUE(ColorNear(frame.Get(5 + 10, 30 + 10), Black)) << "stretched, the corner is bigger and flatter";
}

// Drawn in a rectangle smaller than its corners, a sliced image stays inside the rectangle.
TEST_P(ImageRenderingTest, ATinySlicedImageStaysInsideItsRectangle) {
    Image* panel = AddImage("panel", {70.0f, 70.0f}, {12.0f, 6.0f}, Red);
    panel->SetType(Image::Type::Sliced);
    const PixelImage frame = DrawFrame();
    EXPECT_GT(frame.Get(76, 73).r, 0.5f) << "its middle shows";
    // The rectangle spans x 70 to 82 and y 70 to 76; each point lies two pixels beyond one of its
    // four sides.
    for (const glm::ivec2 outside : {glm::ivec2(68, 73), glm::ivec2(84, 73), glm::ivec2(76, 68), glm::ivec2(76, 78)}) {
        EXPECT_TRUE(ColorNear(frame.Get(outside.x, outside.y), Black)) << outside.x << ", " << outside.y;
    }
}

TEST_P(ImageRenderingTest, AVerticalFillDrawsFromItsOrigin) {
    Image* bar = AddImage("", {40.0f, 20.0f}, {80.0f, 100.0f}, Red);
    bar->SetFillMethod(Image::FillMethod::Vertical);
    bar->SetFillAmount(0.3f);
    struct Case {
        Image::FillOrigin origin;
        int filledRow, emptyRow;
    };
    // A fill of 0.3 on a height of 100 covers 30 rows: 20 to 50 from the bottom, or 90 to 120 from
    // the top. The sampled rows lie three to either side of that edge, 47 and 53, then 93 and 87.
    for (const Case c :
         {Case{Image::FillOrigin::Bottom, 20 + 27, 20 + 33}, Case{Image::FillOrigin::Top, 120 - 27, 120 - 33}}) {
        SCOPED_TRACE(static_cast<int>(c.origin));
        bar->SetFillOrigin(c.origin);
        const PixelImage frame = DrawFrame();
        EXPECT_TRUE(ColorNear(frame.Get(80, c.filledRow), Red));
        EXPECT_TRUE(ColorNear(frame.Get(80, c.emptyRow), Black));
    }
}

// A greyed-out picture is grey in every pixel, each its own colour's luminance, dimmed; the
// same picture in colour is not grey at all.
TEST_P(ImageRenderingTest, AGrayscaleMaterialDrawsAColouredImageInGreys) {
    Image* badge = AddImage("milestone_power", {0.0f, 0.0f}, {160.0f, 160.0f}, glm::vec4(1.0f));
    // Drawn before the material is set, so each grey pixel can be compared with the coloured pixel
    // at the same place.
    const PixelImage colour = DrawFrame();
    badge->SetMaterial(Grayscale());
    const PixelImage grey = DrawFrame();

    int colouredPixels = 0;
    for (int y = 8; y < Size; y += 8) {
        for (int x = 8; x < Size; x += 8) {
            const glm::vec4 c = colour.Get(x, y), g = grey.Get(x, y);
            // Counts samples that are clearly coloured. Without this count a picture that was grey
            // to begin with would pass the comparisons below.
            if (std::abs(c.r - c.g) > 0.1f || std::abs(c.g - c.b) > 0.1f) ++colouredPixels;
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            EXPECT_NEAR(g.r, g.g, 0.02f);
            EXPECT_NEAR(g.g, g.b, 0.02f);
            const float luminance = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
            EXPECT_NEAR(g.r, luminance * QuadBatch::GrayscaleBrightness, 0.03f);
        }
    }
    EXPECT_GT(colouredPixels, 100) << "the picture itself is in colour";
}

// The tint enters the grey too, and a grayscale text is grey; a plain image beside them keeps
// its colour.
TEST_P(ImageRenderingTest, GreyedTintsAndTextsTurnGreyAndTheirNeighboursDoNot) {
    Image* greyed = AddImage("", {0.0f, 0.0f}, {80.0f, 80.0f}, Red);
    greyed->SetMaterial(Grayscale());
    AddImage("", {80.0f, 0.0f}, {80.0f, 80.0f}, Red);
    auto* label = AddPanel(canvas, {0.0f, 80.0f}, {160.0f, 80.0f})->AddComponent<Text>("MMMM");
    label->SetFontSize(60.0f);
    label->SetColor({0.0f, 1.0f, 0.0f, 1.0f});
    label->SetMaterial(Grayscale());
    const PixelImage frame = DrawFrame();

    // Pure red has only the red term of the luminance, 0.299 × 1, which is then dimmed like any
    // other grey.
    const float redGrey = 0.299f * QuadBatch::GrayscaleBrightness;
    EXPECT_TRUE(ColorNear(frame.Get(40, 40), {redGrey, redGrey, redGrey, 1.0f}));
    EXPECT_TRUE(ColorNear(frame.Get(120, 40), Red)) << "one batch, two looks";
    int textPixels = 0;
    // The text panel starts at y = 80, above both squares, so the bright pixels found here belong
    // to the text.
    for (int y = 80; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const glm::vec4 c = frame.Get(x, y);
            if (Brightness(c) < 0.05f) continue;
            ++textPixels;
            // The label's colour is pure green, so left ungreyed its red would be near 0 and its
            // green near 1; comparing these two channels is enough.
            EXPECT_NEAR(c.r, c.g, 0.02f) << x << ", " << y;
        }
    }
    EXPECT_GT(textPixels, 200) << "the text was drawn";
}

}  // namespace
