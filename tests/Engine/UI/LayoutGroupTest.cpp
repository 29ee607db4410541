/*
 * Checks where a LayoutGroup puts its children and how large it makes itself, read back as canvas
 * rectangles. The fixture builds a world with a canvas and one empty group. A test adds the
 * LayoutGroup component with its settings, fills it through AddChild, then lays it out with
 * Rebuild or by running a frame, whose late update does the same work. Expected positions are the
 * group's lower-left corner plus offsets, with y growing upwards, so a line that starts at the top
 * subtracts from 860 + 200.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRect.h"

using namespace Engine;

namespace {

// A 600 x 200 group in the middle of a reference canvas (lower left at (240, 860)).
class LayoutGroupTest : public ::testing::Test {
protected:
    // No LayoutGroup is added here, because each test picks its own direction and settings.
    LayoutGroupTest() {
        GameObject* root = world.CreateObject("Canvas");
        root->AddComponent<Canvas>();
        groupObject = world.CreateObject("Group", root);
        groupRect = groupObject->AddComponent<UIRect>();
        groupRect->SetSizeDelta({600, 200});
    }
    // The size goes in as a size delta, which equals the real size only while the child's two
    // anchors coincide; a stretched child reads it as a difference from the group's size.
    UIRect* AddChild(glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f}) {
        auto* rect = world.CreateObject("Child", groupObject)->AddComponent<UIRect>();
        rect->SetSizeDelta(size);
        rect->SetPivot(pivot);
        children.push_back(rect);
        return rect;
    }

    World world;
    GameObject* groupObject;
    UIRect* groupRect;
    // In creation order, which is also the order along the line. Destroying a child in the world
    // does not take its entry out.
    std::vector<UIRect*> children;
};

// Along x the children start at 10, then 10 + 100 + 20 = 130, then 130 + 50 + 20 = 200. Across the
// line they hang from the top edge less the padding of 5.
TEST_F(LayoutGroupTest, AHorizontalGroupLinesChildrenUpWithSpacingAndPadding) {
    auto* group = groupObject->AddComponent<LayoutGroup>(LayoutGroup::Direction::Horizontal);
    group->SetSpacing(20);
    group->SetPadding({.left = 10, .right = 0, .top = 5, .bottom = 0});
    AddChild({100, 40});
    AddChild({50, 60}, {0, 0});  // the pivot does not change where it lands
    AddChild({100, 40});
    world.RunFrame(0.02f);  // laid out in the late update

    EXPECT_EQ(children[0]->CanvasRect().min, glm::vec2(240 + 10, 860 + 200 - 5 - 40));
    EXPECT_EQ(children[1]->CanvasRect().min, glm::vec2(240 + 130, 860 + 200 - 5 - 60));
    EXPECT_EQ(children[2]->CanvasRect().min, glm::vec2(240 + 200, 860 + 200 - 5 - 40));
    EXPECT_EQ(children[1]->Size(), glm::vec2(50, 60));
}

// The hidden child takes neither its width nor a spacing: the third lands at 100 + 10 = 110, where
// counting the second would give 220.
TEST_F(LayoutGroupTest, InactiveChildrenAreLeftOut) {
    auto* group = groupObject->AddComponent<LayoutGroup>();
    group->SetSpacing(10);
    AddChild({100, 40});
    AddChild({100, 40})->GetGameObject().SetActive(false);
    AddChild({100, 40});
    group->Rebuild();
    EXPECT_EQ(children[2]->CanvasRect().min.x, 240 + 110);
}

TEST_F(LayoutGroupTest, AVerticalGroupCentresItsChildren) {
    auto* group = groupObject->AddComponent<LayoutGroup>(LayoutGroup::Direction::Vertical);
    group->SetSpacing(10);
    group->SetChildAlignment(Alignment::MiddleCenter);
    AddChild({100, 40});
    AddChild({300, 60});
    group->Rebuild();
    // Content 110 high in 200: 45 free above; each child centred across the 600 width.
    EXPECT_EQ(children[0]->CanvasRect().min, glm::vec2(240 + 250, 860 + 200 - 45 - 40));
    // A vertical line runs downwards, so the second child sits lower by the spacing and its own
    // height.
    EXPECT_EQ(children[1]->CanvasRect().min, glm::vec2(240 + 150, 860 + 200 - 45 - 40 - 10 - 60));
}

// Pinning a child in the line replaces its stretched anchors, so its size delta of -100 x 0 has to
// become the plain size it stood for.
TEST_F(LayoutGroupTest, AStretchedChildKeepsItsSizeWhenPinned) {
    auto* group = groupObject->AddComponent<LayoutGroup>();
    UIRect* child = AddChild({-100, 0});
    child->SetAnchors({0, 0}, {1, 1});  // 500 x 200 stretched in the group
    group->Rebuild();
    EXPECT_EQ(child->Size(), glm::vec2(500, 200));
    EXPECT_EQ(child->CanvasRect().min, glm::vec2(240, 860));
}

TEST_F(LayoutGroupTest, TextChildrenSizeTheLineAndTheGroupFitsItsContent) {
    // Like a money counter: an icon and an amount that the group must fit.
    auto* group = groupObject->AddComponent<LayoutGroup>();
    // Makes the group use the text's own width instead of the size delta of 10; the icon has no
    // text and keeps its 64.
    group->SetControlChildSize(true);
    group->SetFitContent(true);
    group->SetSpacing(8);
    group->SetPadding({.left = 12, .right = 12, .top = 0, .bottom = 0});
    AddChild({64, 64});
    UIRect* amountRect = AddChild({10, 64});
    auto* amount = amountRect->GetGameObject().AddComponent<Text>("0");
    amount->SetFontSize(40);
    group->Rebuild();
    // At font size 40 one digit measures 20 wide, so the seven digits below give 140.
    EXPECT_FLOAT_EQ(amountRect->Size().x, 20);
    EXPECT_FLOAT_EQ(groupRect->Size().x, 12 + 64 + 8 + 20 + 12);

    amount->SetText("1234567");
    group->Rebuild();
    EXPECT_FLOAT_EQ(amountRect->Size().x, 140);
    EXPECT_FLOAT_EQ(groupRect->Size().x, 12 + 64 + 8 + 140 + 12);
    EXPECT_FLOAT_EQ(groupRect->Size().y, 200) << "only the length along the line is fitted";
}

// Only the outer group is rebuilt by hand. The inner one starts 0 wide and must fit its leaf
// before the outer line is placed, or the next child would land at 240 + 0 + 10.
TEST_F(LayoutGroupTest, NestedGroupsAreLaidOutInsideOut) {
    auto* outer = groupObject->AddComponent<LayoutGroup>();
    outer->SetSpacing(10);
    UIRect* innerRect = AddChild({0, 50});
    auto* inner = innerRect->GetGameObject().AddComponent<LayoutGroup>();
    inner->SetFitContent(true);
    auto* leaf = world.CreateObject("Leaf", &innerRect->GetGameObject())->AddComponent<UIRect>();
    leaf->SetSizeDelta({70, 50});
    UIRect* after = AddChild({30, 30});
    outer->Rebuild();
    EXPECT_EQ(innerRect->Size().x, 70);
    EXPECT_EQ(after->CanvasRect().min.x, 240 + 70 + 10);
}

// The late update lays out again only when something it reads changed, but then it does: each
// change here, made without a Rebuild, shows by the next frame.
TEST_F(LayoutGroupTest, ALateUpdateFollowsEveryChangeItReads) {
    auto* group = groupObject->AddComponent<LayoutGroup>();
    group->SetControlChildSize(true);
    group->SetFitContent(true);
    group->SetSpacing(8);
    UIRect* icon = AddChild({64, 64});
    UIRect* amountRect = AddChild({10, 64});
    auto* amount = amountRect->GetGameObject().AddComponent<Text>("0");
    amount->SetFontSize(40);
    UIRect* hidden = AddChild({30, 30});
    hidden->GetGameObject().SetActive(false);
    world.RunFrames(2, 0.02f);
    ASSERT_FLOAT_EQ(groupRect->Size().x, 64 + 8 + 20);

    struct Case {
        const char* change;
        std::function<void()> make;
        float width;  // of the group afterwards
    };
    // The cases run in order on the same objects and build on each other: font size 20 makes the
    // seven digits 70 wide, and that 70 stays in the later widths. Reordering them changes the
    // expected numbers.
    const Case cases[] = {
        {"the text", [&] { amount->SetText("1234567"); }, 64 + 8 + 140},
        {"the font size", [&] { amount->SetFontSize(20); }, 64 + 8 + 70},
        {"a child's size", [&] { icon->SetSizeDelta({100, 64}); }, 100 + 8 + 70},
        {"a child shown", [&] { hidden->GetGameObject().SetActive(true); }, 100 + 8 + 70 + 8 + 30},
        {"the spacing", [&] { group->SetSpacing(0); }, 100 + 70 + 30},
        {"a child removed", [&] { world.Destroy(&hidden->GetGameObject()); }, 100 + 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.make();
        world.RunFrames(2, 0.02f);  // a destroyed child goes at the end of the first
        EXPECT_FLOAT_EQ(groupRect->Size().x, c.width);
        // Reads the spacing back from the group because one of the cases sets it to 0.
        EXPECT_FLOAT_EQ(amountRect->CanvasRect().min.x, icon->CanvasRect().Max().x + group->Spacing());
    }

    // Moved by someone else, a child is put back in line.
    amountRect->SetAnchoredPosition({500, 500});
    // The spacing is 0 by now, so the child belongs directly against the icon's right edge.
    world.RunFrame(0.02f);
    EXPECT_FLOAT_EQ(amountRect->CanvasRect().min.x, icon->CanvasRect().Max().x);
}

// When the canvas grows, the group's own anchors and size delta stay the same and only its
// resulting width differs, so the layout has to follow the size and not just the settings.
TEST_F(LayoutGroupTest, AGroupStretchedWithItsParentFollowsTheParentsSize) {
    groupRect->SetAnchors({0, 0}, {1, 1});
    groupRect->SetSizeDelta({-600, 0});  // 600 narrower than the 1080 canvas: 480 wide
    auto* group = groupObject->AddComponent<LayoutGroup>();
    group->SetChildAlignment(Alignment::UpperRight);
    UIRect* child = AddChild({100, 40});
    world.RunFrame(0.02f);
    EXPECT_FLOAT_EQ(child->CanvasRect().Max().x, 300 + 480);

    world.GetScreen().SetSize(1620, 1920);  // the canvas grows
    world.RunFrame(0.02f);
    EXPECT_FLOAT_EQ(child->CanvasRect().Max().x, groupRect->CanvasRect().Max().x);
    // Guards the check before it, which would also hold if the canvas had not grown.
    EXPECT_GT(groupRect->Size().x, 480.0f);
}

}  // namespace
