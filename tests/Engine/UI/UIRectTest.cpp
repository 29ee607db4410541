/*
 * Checks how UI rectangles are laid out: from anchors, pivot, position and size delta to a
 * rectangle in canvas units, and from there to screen pixels through the canvas scale. The fixture
 * builds a world whose root object carries the canvas; tests hang elements under it and compare
 * results worked out by hand for a 1080 by 1920 reference with y pointing up. Parameterised suites
 * cover the placement and scale formulas, and single tests cover nesting, conversions back from
 * the screen, the expand mode and an element without a canvas.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "Engine/Core/World.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/UIRect.h"

using namespace Engine;

namespace {

// The tolerance absorbs float rounding in values that reach about 2000.
void ExpectRect(const Rect& actual, glm::vec2 min, glm::vec2 size) {
    EXPECT_NEAR(actual.min.x, min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, min.y, 1e-3f);
    EXPECT_NEAR(actual.size.x, size.x, 1e-3f);
    EXPECT_NEAR(actual.size.y, size.y, 1e-3f);
}

// A canvas on the reference resolution, with an element to place on it.
class UIRectTest : public ::testing::Test {
protected:
    // No screen size is set here, so tests start at scale 1 and those that need another scale call
    // SetSize themselves.
    UIRectTest() {
        root = world.CreateObject("Canvas");
        canvas = root->AddComponent<Canvas>();
        root->AddComponent<UIRect>();
    }
    UIRect* MakeRect(const char* name, GameObject* parent) {
        return world.CreateObject(name, parent)->AddComponent<UIRect>();
    }

    World world;
    // Both point at objects created through world, and the fixture never deletes them.
    GameObject* root;
    Canvas* canvas;
};

struct Placement {
    // Becomes the test's name suffix, so it must be unique in the suite and hold only letters,
    // digits or underscores.
    const char* label;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // The minimum is the lower left corner, in canvas units.
    glm::vec2 expectedMin, expectedSize;
};

class UIRectPlacementTest : public UIRectTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(UIRectPlacementTest, PlacesTheElementInTheCanvas) {
    const Placement& p = GetParam();
    UIRect* rect = MakeRect("Element", root);
    rect->SetAnchors(p.anchorMin, p.anchorMax);
    rect->SetPivot(p.pivot);
    rect->SetAnchoredPosition(p.anchoredPosition);
    rect->SetSizeDelta(p.sizeDelta);
    ExpectRect(rect->CanvasRect(), p.expectedMin, p.expectedSize);
    ExpectRect(rect->ScreenRect(), p.expectedMin, p.expectedSize);  // the screen is the reference size
}

// Size is the anchor span times the parent plus the size delta; the minimum is the anchor point,
// taken at the pivot's fraction between the anchors, plus the position, less pivot times size.
// CentredMoved: 540 + 30 - 100 = 470 and 960 - 60 - 50 = 850. StretchedWithMargins: 1080 - 40 =
// 1040 wide, starting at 540 - 520 = 20.
INSTANTIATE_TEST_SUITE_P(
    Anchors, UIRectPlacementTest,
    ::testing::Values(
        Placement{"Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910}, {200, 100}},
        Placement{
            "CentredMoved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -60}, {200, 100}, {470, 850}, {200, 100}},
        Placement{"StretchedWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20}, {1040, 1880}},
        Placement{"TopRightCorner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {970, 1860}, {100, 50}},
        Placement{"BottomBar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 50}, {0, 200}, {0, 50}, {1080, 200}},
        Placement{"TopLeftPivotCentre", {0, 1}, {0, 1}, {0.5f, 0.5f}, {100, -100}, {200, 200}, {0, 1720}, {200, 200}},
        Placement{"LeftHalf", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {540, 1920}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(UIRectTest, AChildIsPlacedInsideItsParentsRectangle) {
    UIRect* panel = MakeRect("Panel", root);
    panel->SetAnchors({0, 1}, {1, 1});  // a strip along the top
    panel->SetPivot({0.5f, 1});
    panel->SetSizeDelta({-100, 300});
    UIRect* label = MakeRect("Label", &panel->GetGameObject());
    label->SetAnchors({1, 0}, {1, 0});  // its lower right corner
    label->SetPivot({1, 0});
    label->SetAnchoredPosition({-20, 10});
    label->SetSizeDelta({160, 40});
    // Width 1080 - 100 = 980, centred on 540, starts at 50; the top pivot hangs it down from 1920
    // to 1620.
    ExpectRect(panel->CanvasRect(), {50, 1620}, {980, 300});
    // The panel's lower right corner is (1030, 1620); the offset gives (1010, 1630), and the
    // right-hand pivot moves the minimum 160 left to 850.
    ExpectRect(label->CanvasRect(), {850, 1630}, {160, 40});
    EXPECT_EQ(label->GetCanvas(), canvas);
}

struct ScreenCase {
    int width, height;
    float match;
    float expectedScale;
};

class CanvasScaleTest : public UIRectTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CanvasScaleTest, ScalesTheReferenceToTheScreen) {
    const ScreenCase& c = GetParam();
    world.GetScreen().SetSize(c.width, c.height);
    canvas->SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas->ScaleFactor(), c.expectedScale, 1e-4f);
    // Canvas size times scale must give back the screen, so at 1080 by 2400 with match 1 the
    // canvas is 864 by 1920.
    EXPECT_NEAR(canvas->Size().x * c.expectedScale, static_cast<float>(c.width), 1e-2f);
    EXPECT_NEAR(canvas->Size().y * c.expectedScale, static_cast<float>(c.height), 1e-2f);
}

// The expected scale is the width ratio to the power 1 - match times the height ratio to the power
// match. At 1080 by 2400 the ratios are 1 and 1.25, so match 0.5 gives the square root of 1.25.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaleTest,
                         ::testing::Values(ScreenCase{1080, 1920, 0.0f, 1.0f}, ScreenCase{1080, 1920, 1.0f, 1.0f},
                                           ScreenCase{540, 960, 0.5f, 0.5f}, ScreenCase{1080, 2400, 0.0f, 1.0f},
                                           ScreenCase{1080, 2400, 1.0f, 1.25f},
                                           ScreenCase{1080, 2400, 0.5f, std::sqrt(1.25f)},
                                           ScreenCase{2160, 1920, 0.5f, std::sqrt(2.0f)}));

TEST_F(UIRectTest, ScreenRectanglesAndPointsUseTheScaleFactor) {
    world.GetScreen().SetSize(540, 960);  // half the reference: scale 0.5
    UIRect* rect = MakeRect("Element", root);
    rect->SetSizeDelta({200, 100});
    ExpectRect(rect->CanvasRect(), {440, 910}, {200, 100});
    ExpectRect(rect->ScreenRect(), {220, 455}, {100, 50});
    EXPECT_EQ(rect->ScreenPosition(), glm::vec2(270, 480));

    // Measured from the pivot at (270, 480): (10, -10) pixels divided by 0.5.
    EXPECT_EQ(rect->ScreenToLocalPoint({280, 470}), glm::vec2(20, -20));
    rect->SetScreenPosition({100, 200});
    EXPECT_EQ(rect->ScreenPosition(), glm::vec2(100, 200));
    // (100, 200) pixels are (200, 400) canvas units, and the anchored position counts from the
    // central anchor at (540, 960).
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(200 - 540, 400 - 960));
}

TEST_F(UIRectTest, SetSizeAccountsForStretchedAnchors) {
    UIRect* rect = MakeRect("Element", root);
    rect->SetAnchors({0, 0}, {1, 0});
    rect->SetSize({1000, 80});
    // The horizontal anchors already span 1080, so the delta is 1000 - 1080 = -80; vertically they
    // coincide and the delta is the height itself.
    EXPECT_EQ(rect->SizeDelta(), glm::vec2(-80, 80));
    EXPECT_EQ(rect->Size(), glm::vec2(1000, 80));
}

// Expand takes the smaller of the two ratios: 1536 by 2048 gives 1.42 and 1.07, so the canvas is
// 1440 by 1920.
TEST(CanvasExpandTest, TheWholeReferenceCanvasFitsInsideEveryScreen) {
    // Taller than 9:16 it follows the width; wider (landscape included) the height.
    for (const glm::ivec2 screen : {glm::ivec2{1080, 1920}, glm::ivec2{1080, 2400}, glm::ivec2{1536, 2048},
                                    glm::ivec2{2520, 1080}, glm::ivec2{540, 960}}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        World world;
        world.GetScreen().SetSize(screen.x, screen.y);
        auto* canvas = world.CreateObject("Canvas")->AddComponent<Canvas>();
        canvas->SetMatchMode(Canvas::ScreenMatchMode::Expand);
        const glm::vec2 size = canvas->Size();
        const glm::vec2 reference = Canvas::DefaultReferenceResolution;
        EXPECT_GE(size.x, reference.x - 0.5f);
        EXPECT_GE(size.y, reference.y - 0.5f);
        // The two lower bounds alone would also pass for a canvas too large on both sides.
        EXPECT_TRUE(std::abs(size.x - reference.x) < 0.5f || std::abs(size.y - reference.y) < 0.5f)
            << "one side of the reference spans the screen";
    }
}

// The element is created without a parent, so the fixture's canvas does not apply and stretched
// anchors span the 800 by 600 pixels unscaled.
TEST_F(UIRectTest, WithoutACanvasTheParentIsTheScreen) {
    world.GetScreen().SetSize(800, 600);
    UIRect* rect = world.CreateObject("Loose")->AddComponent<UIRect>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    ExpectRect(rect->ScreenRect(), {0, 0}, {800, 600});
    EXPECT_EQ(rect->GetCanvas(), nullptr);
}

}  // namespace
