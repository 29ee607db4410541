/*
 * Draws canvases of images and buttons and checks chosen pixels for fill, blending, scaling,
 * drawing order and the pressed look. SetUp makes a camera that clears to black and one canvas,
 * and AddImage hangs a coloured rectangle under the canvas or under another object. Positions are
 * relative to the parent's lower left corner, and on the canvas they match the pixel coordinates
 * read from the frame. Several tests change one object and draw again, so they also check that a
 * change reaches the next frame.
 */
#include <gtest/gtest.h>

#include "Engine/Camera/Camera.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Render/UiDrawer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UIRect.h"
#include "tests/Engine/Render/RenderFixture.h"

namespace {

using namespace Engine;
using Testing::ColorNear;

constexpr glm::vec4 Black{0.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 Red{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 Green{0.0f, 1.0f, 0.0f, 1.0f};
constexpr glm::vec4 White{1.0f, 1.0f, 1.0f, 1.0f};

class InterfaceRenderingTest : public Testing::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // The base SetUp may have skipped or failed, and returning from it does not stop this
        // function; canvas then stays null.
        if (IsSkipped() || HasFatalFailure()) return;
        AddCamera({0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 0.0f}, Black);
        canvas = AddCanvas();
    }

    Image* AddImage(GameObject* parent, const glm::vec2& lowerLeft, const glm::vec2& size, const glm::vec4& color) {
        auto* image = AddPanel(parent, lowerLeft, size)->AddComponent<Image>();
        image->SetColor(color);
        return image;
    }

    GameObject* canvas = nullptr;
};
RENDER_TEST_SUITE(InterfaceRenderingTest);

TEST_P(InterfaceRenderingTest, AnImageFillsItsRectangleUpToItsFillAmountFromTheLeft) {
    Image* image = AddImage(canvas, {20.0f, 40.0f}, {100.0f, 60.0f}, Red);
    for (float fill : {1.0f, 0.5f, 0.25f}) {
        SCOPED_TRACE(fill);
        image->SetFillAmount(fill);
        const PixelImage frame = DrawFrame();
        // The right end of the filled part: 120, 70 and 45 for the three fills. The samples two
        // pixels to either side of it leave room for the edge itself.
        const int end = 20 + static_cast<int>(100.0f * fill);
        EXPECT_TRUE(ColorNear(frame.Get(21, 70), Red));
        EXPECT_TRUE(ColorNear(frame.Get(end - 2, 70), Red));
        EXPECT_TRUE(ColorNear(frame.Get(end + 2, 70), Black)) << "past the fill";
        EXPECT_TRUE(ColorNear(frame.Get(60, 38), Black)) << "below the rectangle";
        EXPECT_TRUE(ColorNear(frame.Get(60, 102), Black)) << "above the rectangle";
    }
    image->SetFillAmount(0.0f);
    EXPECT_TRUE(ColorNear(DrawFrame().Get(21, 70), Black)) << "nothing at fill 0";
}

TEST_P(InterfaceRenderingTest, ColourAlphaBlendsOverWhatIsBelow) {
    AddImage(canvas, {0.0f, 0.0f}, {80.0f, 80.0f}, White);
    // The squares overlap from 40 to 80 on both axes. There, half red plus half white gives (1,
    // 0.5, 0.5); at (100, 100) only the second square lies over the black clear colour, giving
    // (0.5, 0, 0).
    AddImage(canvas, {40.0f, 40.0f}, {80.0f, 80.0f}, {1.0f, 0.0f, 0.0f, 0.5f});
    const PixelImage frame = DrawFrame();
    EXPECT_TRUE(ColorNear(frame.Get(60, 60), {1.0f, 0.5f, 0.5f, 1.0f}, 0.03f)) << "half red over white";
    EXPECT_TRUE(ColorNear(frame.Get(100, 100), {0.5f, 0.0f, 0.0f, 1.0f}, 0.03f)) << "half red over black";
}

// A holder's scale shrinks what is under it about the holder's pivot (here its centre); at scale
// zero nothing under it shows.
TEST_P(InterfaceRenderingTest, AHoldersScaleShrinksItsChildrenAboutItsPivot) {
    GameObject* holder = AddPanel(canvas, {40.0f, 40.0f}, {80.0f, 80.0f});
    holder->GetComponent<UIRect>()->SetPivot({0.5f, 0.5f});
    // The position places the pivot, now the centre, so the holder of 80 by 80 spans 40 to 120 on
    // both axes.
    holder->GetComponent<UIRect>()->SetAnchoredPosition({80.0f, 80.0f});  // centred on the screen
    Image* child = AddImage(holder, {0.0f, 0.0f}, {80.0f, 80.0f}, Red);
    // Anchors on the parent's opposite corners with no size delta make the child exactly fill the
    // holder.
    child->GetGameObject().GetComponent<UIRect>()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    child->GetGameObject().GetComponent<UIRect>()->SetSizeDelta({0.0f, 0.0f});
    struct Case {
        float scale;
        float halfWidth;  // of what shows, about the centre
    };
    for (const Case c : {Case{1.0f, 40.0f}, Case{0.5f, 20.0f}, Case{0.0f, 0.0f}}) {
        SCOPED_TRACE(c.scale);
        holder->GetTransform().SetLocalScale(glm::vec3(c.scale));
        const PixelImage frame = DrawFrame();
        // At scale zero there is no red to look for, so only the black checks below run, at (82,
        // 80) and (80, 77). At scale 0.5 the child spans 60 to 100, and the samples are 98 and 61
        // inside, 102 and 57 outside.
        if (c.halfWidth > 0.0f) {
            EXPECT_TRUE(ColorNear(frame.Get(80, 80), Red));
            EXPECT_TRUE(ColorNear(frame.Get(80 + static_cast<int>(c.halfWidth) - 2, 80), Red));
            EXPECT_TRUE(ColorNear(frame.Get(80 - static_cast<int>(c.halfWidth) + 1, 80), Red));
        }
        EXPECT_TRUE(ColorNear(frame.Get(80 + static_cast<int>(c.halfWidth) + 2, 80), Black));
        EXPECT_TRUE(ColorNear(frame.Get(80, 80 - static_cast<int>(c.halfWidth) - 3), Black));
    }
}

TEST_P(InterfaceRenderingTest, LaterSiblingsAndHigherCanvasesDrawOnTop) {
    AddImage(canvas, {0.0f, 0.0f}, {100.0f, 100.0f}, Red);
    AddImage(canvas, {50.0f, 50.0f}, {100.0f, 100.0f}, Green);  // later sibling, over the red
    GameObject* above = AddCanvas(5);
    AddImage(above, {120.0f, 120.0f}, {40.0f, 40.0f}, White);
    GameObject* below = AddCanvas(-5);  // made last, sorted first
    AddImage(below, {0.0f, 0.0f}, {160.0f, 160.0f}, {0.0f, 0.0f, 1.0f, 1.0f});
    // Expected order from back to front: blue, red, green, white. The point (75, 75) lies in both
    // red and green, and (140, 140) in both green and white, so each shows which one is on top.
    const PixelImage frame = DrawFrame();
    EXPECT_TRUE(ColorNear(frame.Get(75, 75), Green));
    EXPECT_TRUE(ColorNear(frame.Get(25, 25), Red));
    EXPECT_TRUE(ColorNear(frame.Get(140, 140), White));
    EXPECT_TRUE(ColorNear(frame.Get(155, 5), {0.0f, 0.0f, 1.0f, 1.0f})) << "the low canvas shows where nothing covers it";
}

TEST_P(InterfaceRenderingTest, APressedButtonIsDrawnDarkerWithWhatIsOnIt) {
    Image* face = AddImage(canvas, {20.0f, 20.0f}, {120.0f, 60.0f}, White);
    auto* button = face->GetGameObject().AddComponent<Button>();
    AddImage(&face->GetGameObject(), {10.0f, 10.0f}, {20.0f, 20.0f}, Green);  // a child on the face
    // The last pass releases the button again, which shows that the darkening does not stick.
    for (bool pressed : {false, true, false}) {
        SCOPED_TRACE(pressed);
        button->SetPressed(pressed);
        const float brightness = pressed ? UiDrawer::PressedBrightness : 1.0f;
        const PixelImage frame = DrawFrame();
        EXPECT_TRUE(ColorNear(frame.Get(100, 50), White * brightness));
        // The child starts 10 units in from the face's corner at (20, 20), so it covers 30 to 50
        // and this is its centre. It has no button of its own and must darken with the face; (100,
        // 50) is bare face.
        EXPECT_TRUE(ColorNear(frame.Get(40, 40), Green * brightness));
    }
}

TEST_P(InterfaceRenderingTest, WithoutACameraTheInterfaceStillShows) {
    world.Destroy(&Camera::Main(world)->GetGameObject());
    // Runs a frame so that the destroyed camera has left the world before anything is drawn.
    world.RunFrame(0.0f);
    AddImage(canvas, {0.0f, 0.0f}, {50.0f, 50.0f}, Green);
    PixelImage frame;
    // Two frames are drawn, yet the log must hold a single warning: it is given once, not on every
    // frame.
    for (int i = 0; i < 2; ++i) frame = DrawFrame();
    EXPECT_TRUE(ColorNear(frame.Get(25, 25), Green));
    EXPECT_EQ(log.Count(LogType::Warning, {"no main camera"}), 1);
}

}  // namespace
