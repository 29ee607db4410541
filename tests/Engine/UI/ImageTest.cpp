/*
 * Checks the pieces an Image is cut into for drawing, without drawing anything. Most tests set up
 * an Image, hand it to QuadsOf with a rectangle, and compare the rectangles and texture
 * coordinates that come back with numbers worked out by hand. The helpers CoveredArea and Cuts
 * describe a whole set of pieces at once, so a gap, an overlap or a misplaced border shows without
 * listing each quad. The last test needs a World, because it clones an object and reads the
 * settings back from the copy.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/UI/Image.h"

namespace {

using namespace Engine;

// With 40-pixel borders, the texture's middle runs from 40 to 88 on both axes, so the cuts in
// texture coordinates are 40/128 and 88/128.
constexpr glm::vec2 Texture{128.0f, 128.0f};
constexpr SliceBorder Border{40.0f, 40.0f, 40.0f, 40.0f};

// Quads returns storage with a separate count. Only the first count entries are copied, so size()
// and empty() on the result speak of real pieces.
std::vector<ImageQuad> QuadsOf(const Image& image, const Rect& rect, float pixelsPerUnit = 1.0f,
                               const SliceBorder& border = Border) {
    const ImageQuads quads = image.Quads(rect, Texture, border, pixelsPerUnit);
    return {quads.quads.begin(), quads.quads.begin() + quads.count};
}

// Leaves the border scale and the fill at their defaults, which draw the borders at their own size
// and the whole image.
Image Sliced() {
    Image image("panel");
    image.SetType(Image::Type::Sliced);
    return image;
}

// Every quad has a size above zero and its texture the right way round.
void ExpectSound(const std::vector<ImageQuad>& quads) {
    for (const ImageQuad& quad : quads) {
        EXPECT_GT(quad.rect.size.x, 0.0f);
        EXPECT_GT(quad.rect.size.y, 0.0f);
        // Equality is allowed here, unlike for the size. Borders that use up the whole texture
        // leave its middle no width, yet the middle piece still has to be drawn: two borders of
        // 100 on 128 pixels both shrink to 64, so that piece starts and ends at 64/128.
        EXPECT_LE(quad.uvMin.x, quad.uvMax.x);
        EXPECT_LE(quad.uvMin.y, quad.uvMax.y);
        EXPECT_GE(quad.uvMin.x, 0.0f);
        EXPECT_LE(quad.uvMax.y, 1.0f);
    }
}

// A plain sum of areas: an overlap is counted twice and a gap not at all, so either one moves the
// sum away from the rectangle's own area.
float CoveredArea(const std::vector<ImageQuad>& quads) {
    float area = 0.0f;
    for (const ImageQuad& quad : quads) area += quad.rect.size.x * quad.rect.size.y;
    return area;
}

TEST(ImageGeometryTest, ASimpleImageStretchesTheWholeTexture) {
    // QuadsOf passes the 40-pixel borders here too, and a simple image still gives one piece.
    const std::vector<ImageQuad> quads = QuadsOf(Image("panel"), Rect{{10.0f, 20.0f}, {400.0f, 30.0f}});
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].rect, (Rect{{10.0f, 20.0f}, {400.0f, 30.0f}}));
    EXPECT_EQ(quads[0].uvMin, glm::vec2(0.0f));
    EXPECT_EQ(quads[0].uvMax, glm::vec2(1.0f));
}

TEST(ImageGeometryTest, ASlicedImageKeepsItsCornersAndStretchesItsMiddle) {
    struct Case {
        float borderScale;
        float pixelsPerUnit;
        float corner;  // drawn pixels
    };
    // The drawn corner is border times border scale times pixels per unit: 40 * 1 * 1 = 40, 40 *
    // 0.5 * 1 = 20 and 40 * 1 * 2 = 80.
    for (const Case c : {Case{1.0f, 1.0f, 40.0f}, Case{0.5f, 1.0f, 20.0f}, Case{1.0f, 2.0f, 80.0f}}) {
        SCOPED_TRACE(c.corner);
        Image image = Sliced();
        image.SetBorderScale(c.borderScale);
        const Rect rect{{10.0f, 20.0f}, {400.0f, 200.0f}};
        const std::vector<ImageQuad> quads = QuadsOf(image, rect, c.pixelsPerUnit);
        ASSERT_EQ(quads.size(), 9u);
        ExpectSound(quads);
        // Rows bottom to top, each left to right.
        EXPECT_EQ(quads[0].rect, (Rect{{10.0f, 20.0f}, {c.corner, c.corner}}))
            << "the lower-left corner keeps its size";
        // Max() is (410, 220), so a 40-pixel corner starts at (370, 180).
        EXPECT_EQ(quads[8].rect, (Rect{rect.Max() - c.corner, {c.corner, c.corner}})) << "so does the upper right";
        // With 80-pixel corners the middle is 240 x 40, still above zero on both axes, so all nine
        // pieces exist in each case.
        EXPECT_EQ(quads[4].rect.size, (glm::vec2{400.0f - 2.0f * c.corner, 200.0f - 2.0f * c.corner}))
            << "the middle stretches";
        // The texture coordinates are the same in all three cases: scaling changes how large a
        // border is drawn, not which part of the texture it shows.
        EXPECT_EQ(quads[0].uvMax, glm::vec2(40.0f / 128.0f)) << "the corner shows the texture's whole corner";
        EXPECT_EQ(quads[4].uvMin, glm::vec2(40.0f / 128.0f));
        EXPECT_EQ(quads[4].uvMax, glm::vec2(88.0f / 128.0f));
        EXPECT_FLOAT_EQ(CoveredArea(quads), 400.0f * 200.0f) << "the pieces cover the rectangle";
    }
}

// Where the quads cut one axis, lowest first.
std::vector<float> Cuts(const std::vector<ImageQuad>& quads, int axis) {
    // Takes both edges of each piece along the axis, 0 for x and 1 for y. Neighbours share an
    // edge, so a sound set of pieces leaves just the column or row boundaries.
    std::vector<float> cuts;
    for (const ImageQuad& quad : quads) {
        cuts.push_back(quad.rect.min[axis]);
        cuts.push_back(quad.rect.Max()[axis]);
    }
    std::sort(cuts.begin(), cuts.end());
    // std::unique drops only neighbouring duplicates, so the sort has to come first. The tolerance
    // merges shared edges that rounding has moved slightly apart.
    cuts.erase(std::unique(cuts.begin(), cuts.end(), [](float a, float b) { return std::abs(a - b) < 1e-4f; }),
               cuts.end());
    return cuts;
}

// A rectangle narrower (or lower) than its two borders shrinks them in proportion rather than
// drawing them over each other or turned inside out; so do borders wider than their texture.
TEST(ImageGeometryTest, BordersThatDoNotFitShrinkInProportion) {
    struct Case {
        glm::vec2 size;
        SliceBorder border;
        std::vector<float> columns, rows;  // the cuts, from the rectangle's lower left
    };
    // Border values one and three are the left and right columns, two and four the rows. In a
    // width of 30, 40 + 40 shrinks to 15 + 15. In a width of 20, 30 + 10 becomes 15 + 5 while the
    // rows keep their 40, as each axis shrinks by itself. Two borders of 100 are first held to the
    // 128-pixel texture, 64 each. A border of -20 counts as zero, so its column disappears.
    for (const Case& c :
         {Case{{30.0f, 10.0f}, Border, {0.0f, 15.0f, 30.0f}, {0.0f, 5.0f, 10.0f}},
          Case{{20.0f, 200.0f}, {30.0f, 40.0f, 10.0f, 40.0f}, {0.0f, 15.0f, 20.0f}, {0.0f, 40.0f, 160.0f, 200.0f}},
          Case{{400.0f, 400.0f}, {100.0f, 0.0f, 100.0f, 0.0f}, {0.0f, 64.0f, 336.0f, 400.0f}, {0.0f, 400.0f}},
          Case{{400.0f, 400.0f},
               {-20.0f, 40.0f, 40.0f, 40.0f},
               {0.0f, 360.0f, 400.0f},
               {0.0f, 40.0f, 360.0f, 400.0f}}}) {
        SCOPED_TRACE(testing::Message() << c.size.x << " x " << c.size.y);
        const Rect rect{{0.0f, 0.0f}, c.size};
        const std::vector<ImageQuad> quads = QuadsOf(Sliced(), rect, 1.0f, c.border);
        ExpectSound(quads);
        EXPECT_FLOAT_EQ(CoveredArea(quads), c.size.x * c.size.y) << "no piece overlaps another or leaves a gap";
        // The vectors are compared exactly; the tolerance in Cuts only merges edges and does not
        // loosen this check.
        EXPECT_EQ(Cuts(quads, 0), c.columns);
        EXPECT_EQ(Cuts(quads, 1), c.rows);
    }
}

TEST(ImageGeometryTest, NothingIsDrawnForAnEmptyRectangleOrFill) {
    // A width of zero, below zero and NaN. NaN makes every ordered comparison false, so a check
    // for "zero or less" would let it pass, while one for "not above zero" stops it.
    for (const Rect rect : {Rect{{0.0f, 0.0f}, {0.0f, 50.0f}}, Rect{{0.0f, 0.0f}, {-40.0f, 50.0f}},
                            Rect{{0.0f, 0.0f}, {std::nanf(""), 50.0f}}}) {
        EXPECT_TRUE(QuadsOf(Sliced(), rect).empty());
        EXPECT_TRUE(QuadsOf(Image(), rect).empty());
    }
    // The rectangle is a good one this time, so only the fill amount can be what leaves the result
    // empty.
    Image empty = Sliced();
    empty.SetFillAmount(std::nanf(""));
    EXPECT_TRUE(QuadsOf(empty, Rect{{0.0f, 0.0f}, {100.0f, 100.0f}}).empty()) << "NaN fills nothing";
}

TEST(ImageGeometryTest, AFillDrawsItsShareFromItsOrigin) {
    struct Case {
        Image::FillMethod method;
        Image::FillOrigin origin;
        float amount;
        Rect drawn;
        glm::vec2 uvMin, uvMax;
    };
    using Method = Image::FillMethod;
    using Origin = Image::FillOrigin;
    const Rect rect{{100.0f, 200.0f}, {400.0f, 100.0f}};
    // A quarter from the right of a 400 wide rectangle is 100 wide and starts at 100 + 300 = 400,
    // showing u from 0.75 to 1. Three tenths from the top of a height of 100 starts at 200 + 70 =
    // 270, showing v from 0.7 to 1. An amount of 7 counts as a full image.
    for (const Case& c :
         {Case{Method::Horizontal,
               Origin::Left,
               0.25f,
               {{100.0f, 200.0f}, {100.0f, 100.0f}},
               {0.0f, 0.0f},
               {0.25f, 1.0f}},
          Case{Method::Horizontal,
               Origin::Right,
               0.25f,
               {{400.0f, 200.0f}, {100.0f, 100.0f}},
               {0.75f, 0.0f},
               {1.0f, 1.0f}},
          Case{Method::Vertical, Origin::Bottom, 0.5f, {{100.0f, 200.0f}, {400.0f, 50.0f}}, {0.0f, 0.0f}, {1.0f, 0.5f}},
          Case{Method::Vertical, Origin::Top, 0.3f, {{100.0f, 270.0f}, {400.0f, 30.0f}}, {0.0f, 0.7f}, {1.0f, 1.0f}},
          Case{Method::Vertical, Origin::Top, 7.0f, rect, {0.0f, 0.0f}, {1.0f, 1.0f}}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " " << static_cast<int>(c.origin) << " "
                                        << c.amount);
        Image image;
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillAmount(c.amount);
        const std::vector<ImageQuad> quads = QuadsOf(image, rect);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_FLOAT_EQ(quads[0].rect.min.x, c.drawn.min.x);
        EXPECT_FLOAT_EQ(quads[0].rect.min.y, c.drawn.min.y);
        EXPECT_FLOAT_EQ(quads[0].rect.size.x, c.drawn.size.x);
        EXPECT_FLOAT_EQ(quads[0].rect.size.y, c.drawn.size.y);
        // An absolute tolerance, because the relative one of EXPECT_FLOAT_EQ shrinks to almost
        // nothing next to an expected zero.
        EXPECT_NEAR(quads[0].uvMin.x, c.uvMin.x, 1e-6f);
        EXPECT_NEAR(quads[0].uvMin.y, c.uvMin.y, 1e-6f);
        EXPECT_NEAR(quads[0].uvMax.x, c.uvMax.x, 1e-6f);
        EXPECT_NEAR(quads[0].uvMax.y, c.uvMax.y, 1e-6f);
    }
}

// A rounded progress bar: the fill cuts the slices, and each cut piece keeps its share of the
// texture, so the corners it reaches stay round and nothing shows past the fill.
TEST(ImageGeometryTest, AFilledSlicedImageCutsItsSlices) {
    Image image = Sliced();
    image.SetFillMethod(Image::FillMethod::Vertical);
    image.SetFillAmount(0.5f);
    const Rect rect{{0.0f, 0.0f}, {300.0f, 200.0f}};
    const std::vector<ImageQuad> quads = QuadsOf(image, rect);
    // Half of 200 is 100. The top row runs from 160 to 200, wholly past the cut, so its three
    // pieces are dropped rather than returned with no height.
    ASSERT_EQ(quads.size(), 6u) << "the bottom row and the cut middle row";
    ExpectSound(quads);
    EXPECT_FLOAT_EQ(CoveredArea(quads), 300.0f * 100.0f);
    for (const ImageQuad& quad : quads) EXPECT_LE(quad.rect.Max().y, 100.0f);
    EXPECT_EQ(quads[0].rect.size, glm::vec2(40.0f)) << "the bottom corners keep their size";
    // The middle row runs 40 to 160 over v 40/128 to 88/128; cut at 100, half way.
    EXPECT_NEAR(quads[3].uvMax.y, 64.0f / 128.0f, 1e-6f);
}

TEST(ImageGeometryTest, ACloneKeepsHowItIsDrawn) {
    World world;
    auto* image = world.CreateTemplate("Bar")->AddComponent<Image>("panel");
    // Each value differs from what a new Image has, so a setting the clone failed to carry over
    // would show up as its default.
    image->SetType(Image::Type::Sliced);
    image->SetBorderScale(0.5f);
    image->SetFillMethod(Image::FillMethod::Vertical);
    image->SetFillOrigin(Image::FillOrigin::Top);
    auto* copy = world.Clone(image->GetGameObject())->GetComponent<Image>();
    EXPECT_EQ(copy->GetType(), Image::Type::Sliced);
    EXPECT_EQ(copy->BorderScale(), 0.5f);
    EXPECT_EQ(copy->GetFillMethod(), Image::FillMethod::Vertical);
    EXPECT_EQ(copy->GetFillOrigin(), Image::FillOrigin::Top);
    // The setter limits what it is given: below zero becomes 0, NaN becomes the neutral 1, and
    // large values have no upper limit at 3.
    for (auto [given, kept] : {std::pair{-2.0f, 0.0f}, {std::nanf(""), 1.0f}, {3.0f, 3.0f}}) {
        copy->SetBorderScale(given);
        EXPECT_EQ(copy->BorderScale(), kept) << given;
    }
}

}  // namespace
