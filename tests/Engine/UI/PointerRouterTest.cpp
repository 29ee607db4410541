/*
 * Drives touches through a world frame by frame and checks who hears them: the buttons, which
 * write into uiLog, or the gameplay touch action, which writes into actionLog. A touch is decided
 * where it begins. If a button or a blocking image takes it there, the action stays silent for the
 * rest of it; if nothing does, it belongs to the action even when it later crosses a button. The
 * fixtures build on one another: two overlapping buttons on two canvases, then a full-screen card
 * over both. The last tests use bare worlds to see when the router system comes into being.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Engine/Core/World.h"
#include "Engine/Input/InputActionAsset.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/PointerRouter.h"
#include "Engine/UI/UIRect.h"
#include "tests/Support/InputTestSupport.h"

using namespace Engine;
using Entries = std::vector<std::string>;

namespace {

// Touch positions in screen pixels. The screen is half the canvases' reference size, so one
// canvas unit is half a pixel; the buttons below sit at
//   Low   screen x  50..250, y  50..150  (the back canvas, sorting order 0)
//   High  screen x 150..350, y 100..200  (the front canvas, sorting order 1, made first)
constexpr glm::vec2 OnLowOnly{100, 75};
// Past x 250, where Low ends, and still inside High.
constexpr glm::vec2 OnHighOnly{300, 175};
// Lies in the shared area, x 150..250 and y 100..150, so the order of the canvases decides who
// takes it.
constexpr glm::vec2 OnBoth{200, 125};
constexpr glm::vec2 OnNothing{450, 600};

// Two canvases with one button each, overlapping, and the game's touch action enabled on the
// world's input. Every button callback goes into one log, in order.
class PointerRouterTest : public ::testing::Test {
protected:
    // Front is made before Back, so it comes earlier in the hierarchy although its sorting order
    // is higher; the overlap tests need the two to disagree. The log is attached before the first
    // touch, so it misses none.
    PointerRouterTest() : _asset(InputActionAsset::FromJson(InputTests::PlayerInputActionJson)) {
        world.GetScreen().SetSize(540, 960);
        frontCanvas = MakeCanvas("Front", 1);
        backCanvas = MakeCanvas("Back", 0);
        high = MakeButton("High", frontCanvas, {300, 200});
        low = MakeButton("Low", backCanvas, {100, 100});
        touch = _asset->FindAction("Player/Touch");
        touch->Enable(world.Input());
        actionLog = std::make_unique<InputTests::ActionLog>(*touch);
        world.RunFrame(Frame);
    }

    Canvas* MakeCanvas(const char* name, int sortingOrder) {
        auto* canvas = world.CreateObject(name)->AddComponent<Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        return canvas;
    }

    // A 400 x 200 button with its lower-left corner at `corner`, in canvas units.
    Button* MakeButton(const char* name, Canvas* canvas, glm::vec2 corner) {
        return MakeButton(name, &canvas->GetGameObject(), corner);
    }
    // Takes any parent object, so a button can also sit on a card or on an inner canvas.
    Button* MakeButton(const char* name, GameObject* parent, glm::vec2 corner) {
        GameObject* object = world.CreateObject(name, parent);
        auto* rect = object->AddComponent<UIRect>();
        // With both anchors and the pivot at the lower left, the anchored position is the corner
        // itself and the size delta is the size.
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition(corner);
        rect->SetSizeDelta({400, 200});
        auto* button = object->AddComponent<Button>();
        // A copy that the callbacks capture by value, since they run long after this call and must
        // not depend on the name pointer.
        const std::string label = name;
        // Tied to the button, so the subscription ends with it. The position logged is in screen
        // pixels, not canvas units.
        button->DisposeOnDestroy(button->PointerDownStream().Subscribe(
            [this, label](glm::vec2 at) { uiLog.push_back(fmt::format("{} down {},{}", label, at.x, at.y)); }));
        button->DisposeOnDestroy(button->ClickStream().Subscribe([this, label](Unit) { uiLog.push_back(label + " click"); }));
        return button;
    }

    // One touch event, processed in the next frame.
    void Touch(TouchPhase phase, glm::vec2 at) {
        // One event per frame keeps the steps of a touch apart, so each phase meets the state that
        // the one before it left behind.
        world.Input().QueueTouch(Finger, phase, at);
        world.RunFrame(Frame);
    }

    static constexpr float Frame = 1.0f / 60.0f;
    // The same id serves all touches of the fixture, so a later Began reuses the id of a touch
    // that may have been captured before.
    static constexpr int Finger = 3;

    World world;
    Canvas* frontCanvas = nullptr;
    Canvas* backCanvas = nullptr;
    Button* high = nullptr;
    Button* low = nullptr;
    // Members are destroyed in reverse order, so the log goes before the asset its action was
    // found in, and both go before the world whose input the action is enabled on.
    std::unique_ptr<InputActionAsset> _asset;
    InputAction* touch = nullptr;
    std::unique_ptr<InputTests::ActionLog> actionLog;
    Entries uiLog;
};

// ---- Whole touches: what the buttons and the action hear ----

struct TouchStep {
    TouchPhase phase;
    glm::vec2 at;
};

struct WholeTouch {
    const char* name;
    std::vector<TouchStep> steps;
    // In the order the callbacks ran; an empty list means that no button heard anything.
    Entries expectedUi;
    // Each entry gives the action's own phase, then the touch's phase and position. A touch that
    // begins gives Started and Performed; one that ends gives Performed and Canceled.
    Entries expectedAction;
};

class WholeTouchTest : public PointerRouterTest, public ::testing::WithParamInterface<WholeTouch> {};

// Every list of steps finishes with the touch ended or canceled, so neither button may be left
// pressed.
TEST_P(WholeTouchTest, ReachesTheButtonOrTheActionNeverBoth) {
    for (const TouchStep& step : GetParam().steps) Touch(step.phase, step.at);
    EXPECT_EQ(uiLog, GetParam().expectedUi);
    EXPECT_EQ(actionLog->Entries(), GetParam().expectedAction);
    EXPECT_FALSE(low->IsPressed());
    EXPECT_FALSE(high->IsPressed());
}

// A click needs the press and the release on the same button; where the finger went in between
// does not matter, so going off and back still clicks. In the last case the first touch ends off
// the button and the second begins on nothing: if the capture outlived the first touch, the
// action's log would be empty.
INSTANTIATE_TEST_SUITE_P(
    Touches, WholeTouchTest,
    ::testing::Values(
        WholeTouch{"PressAndReleaseOnAButtonClicksItOnce",
                   {{TouchPhase::Began, OnLowOnly}, {TouchPhase::Ended, OnLowOnly}},
                   {"Low down 100,75", "Low click"},
                   {}},
        WholeTouch{"ReleasedAfterDraggingOffDoesNotClick",
                   {{TouchPhase::Began, OnLowOnly}, {TouchPhase::Moved, OnNothing}, {TouchPhase::Ended, OnNothing}},
                   {"Low down 100,75"},
                   {}},
        WholeTouch{"DraggedOffAndBackClicks",
                   {{TouchPhase::Began, OnLowOnly},
                    {TouchPhase::Moved, OnNothing},
                    {TouchPhase::Moved, OnLowOnly},
                    {TouchPhase::Ended, OnLowOnly}},
                   {"Low down 100,75", "Low click"},
                   {}},
        WholeTouch{"ReleasedOverAnotherButtonClicksNeither",
                   {{TouchPhase::Began, OnLowOnly}, {TouchPhase::Moved, OnHighOnly}, {TouchPhase::Ended, OnHighOnly}},
                   {"Low down 100,75"},
                   {}},
        WholeTouch{"CanceledDoesNotClick",
                   {{TouchPhase::Began, OnLowOnly}, {TouchPhase::Canceled, OnLowOnly}},
                   {"Low down 100,75"},
                   {}},
        WholeTouch{"BeganOutsideEveryButtonStaysWithTheActionOverAButton",
                   {{TouchPhase::Began, OnNothing}, {TouchPhase::Moved, OnLowOnly}, {TouchPhase::Ended, OnLowOnly}},
                   {},
                   {"Started Began 450,600", "Performed Began 450,600", "Performed Moved 100,75",
                    "Performed Ended 100,75", "Canceled Ended 100,75"}},
        WholeTouch{"ANewTouchAfterAPressGoesWhereItBegins",
                   {{TouchPhase::Began, OnLowOnly},
                    {TouchPhase::Ended, OnNothing},
                    {TouchPhase::Began, OnNothing},
                    {TouchPhase::Ended, OnNothing}},
                   {"Low down 100,75"},
                   {"Started Began 450,600", "Performed Began 450,600", "Performed Ended 450,600",
                    "Canceled Ended 450,600"}}),
    [](const auto& info) { return std::string(info.param.name); });

// IsPressed tells whether the finger is over the button now, not whether the button holds the
// touch. It turns false off the button while the touch stays captured, which is why it can turn
// true again on the way back.
TEST_F(PointerRouterTest, PressedFollowsTheFingerInAndOutOfTheButton) {
    Touch(TouchPhase::Began, OnLowOnly);
    EXPECT_TRUE(low->IsPressed());
    world.RunFrame(Frame);  // held still: Stationary
    EXPECT_TRUE(low->IsPressed());
    Touch(TouchPhase::Moved, OnNothing);
    EXPECT_FALSE(low->IsPressed());
    Touch(TouchPhase::Moved, OnLowOnly);
    EXPECT_TRUE(low->IsPressed());
    Touch(TouchPhase::Ended, OnLowOnly);
    EXPECT_FALSE(low->IsPressed());
    EXPECT_FALSE(high->IsPressed());
    EXPECT_TRUE(actionLog->Entries().empty());
}

// ---- Which button takes a press where two overlap ----

struct Overlap {
    const char* name;
    int frontOrder;  // the back canvas has 0 and comes later in the hierarchy
    const char* expectedWinner;
};

class OverlapTest : public PointerRouterTest, public ::testing::WithParamInterface<Overlap> {};

TEST_P(OverlapTest, TheTopmostCanvasTakesThePress) {
    // No frame runs between this change and the touch, so the new order has to count in the very
    // frame that processes the press.
    frontCanvas->SetSortingOrder(GetParam().frontOrder);
    Touch(TouchPhase::Began, OnBoth);
    Touch(TouchPhase::Ended, OnBoth);
    const std::string winner = GetParam().expectedWinner;
    EXPECT_EQ(uiLog, (Entries{winner + " down 200,125", winner + " click"}));
}

// Front gets 1, 0 or -1 against Back's fixed 0. At 0 the tie goes to Low, because its canvas was
// made later.
INSTANTIATE_TEST_SUITE_P(Orders, OverlapTest,
                         ::testing::Values(Overlap{"HigherOrderWinsThoughEarlierInTheHierarchy", 1, "High"},
                                           Overlap{"EqualOrdersTheLaterInTheHierarchyWins", 0, "Low"},
                                           Overlap{"LowerOrderLoses", -1, "Low"}),
                         [](const auto& info) { return std::string(info.param.name); });

// If the canvas enabled last won a tie, High would take this press.
TEST_F(PointerRouterTest, TheHierarchyNotTheOrderOfEnablingDecidesAmongEqualCanvases) {
    frontCanvas->SetSortingOrder(0);
    frontCanvas->SetEnabled(false);
    frontCanvas->SetEnabled(true);  // enabled last, still earlier in the hierarchy
    Touch(TouchPhase::Began, OnBoth);
    Touch(TouchPhase::Ended, OnBoth);
    EXPECT_EQ(uiLog, (Entries{"Low down 200,125", "Low click"}));
}

// ---- Buttons that cannot take a press let it through to gameplay ----

struct Unpressable {
    const char* name;
    // Gets the Low button and changes one thing that keeps it from being pressed.
    std::function<void(Button&)> makeUnpressable;
};

class UnpressableTest : public PointerRouterTest, public ::testing::WithParamInterface<Unpressable> {};

// The touch is aimed where High does not overlap, so no other button can take it and the action
// must hear all of it, from Started to Canceled.
TEST_P(UnpressableTest, LetsThePressThroughToTheAction) {
    GetParam().makeUnpressable(*low);
    world.RunFrame(Frame);
    Touch(TouchPhase::Began, OnLowOnly);
    Touch(TouchPhase::Ended, OnLowOnly);
    EXPECT_TRUE(uiLog.empty());
    EXPECT_FALSE(low->IsPressed());
    EXPECT_EQ(actionLog->Entries(), (Entries{"Started Began 100,75", "Performed Began 100,75", "Performed Ended 100,75",
                                             "Canceled Ended 100,75"}));
}

// CanvasDisabled reaches the canvas through the button's parent, so it works only for a button
// placed directly on its canvas, as Low is.
INSTANTIATE_TEST_SUITE_P(
    Buttons, UnpressableTest,
    ::testing::Values(
        Unpressable{"NotInteractable", [](Button& b) { b.SetInteractable(false); }},
        Unpressable{"ObjectInactive", [](Button& b) { b.GetGameObject().SetActive(false); }},
        Unpressable{"ComponentDisabled", [](Button& b) { b.SetEnabled(false); }},
        Unpressable{"CanvasDisabled",
                    [](Button& b) { b.GetTransform().Parent()->Owner().GetComponent<Canvas>()->SetEnabled(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- An overlay card that blocks the pointer ----

// Over both canvases' buttons, a full-screen card on the front canvas, drawn after its High
// button, with an Ok button of its own at screen x 50..250, y 700..800.
constexpr glm::vec2 OnOk{150, 750};

class OverlayCardTest : public PointerRouterTest {
protected:
    OverlayCardTest() {
        GameObject* object = world.CreateObject("Card", &frontCanvas->GetGameObject());
        auto* rect = object->AddComponent<UIRect>();
        // Anchors at opposite corners with a zero size delta make the card exactly as large as its
        // canvas, so it covers Low, High and the empty areas alike.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        card = object->AddComponent<Image>();
        card->SetBlocksPointer(true);
        // A child of the card, so it lies above it and can still be pressed. The card fills the
        // canvas, so the corner is the same in both: (100, 1400) is pixel (50, 700).
        MakeButton("Ok", object, {100, 1400});
        world.RunFrame(Frame);
    }

    Image* card = nullptr;
};

struct CardTouch {
    const char* name;
    std::vector<TouchStep> steps;
    Entries expectedUi;
};

class CardTouchTest : public OverlayCardTest, public ::testing::WithParamInterface<CardTouch> {};

TEST_P(CardTouchTest, TakesEveryTouchThatBeginsOnItButLetsItsOwnButtonsWork) {
    for (const TouchStep& step : GetParam().steps) Touch(step.phase, step.at);
    EXPECT_EQ(uiLog, GetParam().expectedUi);
    EXPECT_TRUE(actionLog->Entries().empty()) << "gameplay never hears a touch that began on the card";
    EXPECT_FALSE(low->IsPressed());
    EXPECT_FALSE(high->IsPressed());
}

// A touch that begins on the card stays with it: dragged onto Ok and lifted there it clicks
// nothing, since Ok did not get the press. The other way round, a press on Ok that is lifted over
// the card logs the down but no click. High is on the card's own canvas, so there the drawing
// order, not the sorting order, puts the card on top.
INSTANTIATE_TEST_SUITE_P(
    Touches, CardTouchTest,
    ::testing::Values(
        CardTouch{"OnTheCardAlone", {{TouchPhase::Began, OnNothing}, {TouchPhase::Ended, OnNothing}}, {}},
        CardTouch{"OverAButtonOfACanvasUnderneath", {{TouchPhase::Began, OnLowOnly}, {TouchPhase::Ended, OnLowOnly}}, {}},
        CardTouch{"OverAButtonOfItsCanvasDrawnBeforeIt",
                  {{TouchPhase::Began, OnHighOnly}, {TouchPhase::Ended, OnHighOnly}},
                  {}},
        CardTouch{"DraggedFromTheCardOntoItsButton",
                  {{TouchPhase::Began, OnNothing}, {TouchPhase::Moved, OnOk}, {TouchPhase::Ended, OnOk}},
                  {}},
        CardTouch{"OnItsButton", {{TouchPhase::Began, OnOk}, {TouchPhase::Ended, OnOk}}, {"Ok down 150,750", "Ok click"}},
        CardTouch{"FromItsButtonOffAndLiftedOnTheCard",
                  {{TouchPhase::Began, OnOk}, {TouchPhase::Moved, OnLowOnly}, {TouchPhase::Ended, OnLowOnly}},
                  {"Ok down 150,750"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct PassableCard {
    const char* name;
    // Takes the card out of the way. The canvas is passed too because one case switches off the
    // whole front canvas.
    std::function<void(Image& card, Canvas& frontCanvas)> makePassable;
    // Puts back what makePassable changed, so the card blocks again.
    std::function<void(Image& card, Canvas& frontCanvas)> undo;
};

class PassableCardTest : public OverlayCardTest, public ::testing::WithParamInterface<PassableCard> {};

// The touches stay clear of High, since disabling the front canvas disables High as well and the
// cases would then differ in their results.
TEST_P(PassableCardTest, LetsTouchesThroughToWhatIsUnderIt) {
    GetParam().makePassable(*card, *frontCanvas);
    world.RunFrame(Frame);
    Touch(TouchPhase::Began, OnLowOnly);
    Touch(TouchPhase::Ended, OnLowOnly);
    // Not lifted in this test, so the action's log stops after Performed and has no Canceled
    // entry.
    Touch(TouchPhase::Began, OnNothing);
    EXPECT_EQ(uiLog, (Entries{"Low down 100,75", "Low click"}));
    EXPECT_EQ(actionLog->Entries(), (Entries{"Started Began 450,600", "Performed Began 450,600"}));
}

// A frame runs before the undo, so the card is really out of play for a while before it comes
// back.
TEST_P(PassableCardTest, TakesTouchesAgainOnceShownAgain) {
    GetParam().makePassable(*card, *frontCanvas);
    world.RunFrame(Frame);
    GetParam().undo(*card, *frontCanvas);
    world.RunFrame(Frame);
    Touch(TouchPhase::Began, OnLowOnly);
    Touch(TouchPhase::Ended, OnLowOnly);
    // Low lies under this touch, so silence from both logs means that the card took it.
    EXPECT_TRUE(uiLog.empty());
    EXPECT_TRUE(actionLog->Entries().empty());
}

// Each case flips one switch and flips it back: the blocking flag, the object, the image component
// or the canvas.
INSTANTIATE_TEST_SUITE_P(
    Cards, PassableCardTest,
    ::testing::Values(PassableCard{"NotBlocking", [](Image& card, Canvas&) { card.SetBlocksPointer(false); },
                                   [](Image& card, Canvas&) { card.SetBlocksPointer(true); }},
                      PassableCard{"Hidden", [](Image& card, Canvas&) { card.GetGameObject().SetActive(false); },
                                   [](Image& card, Canvas&) { card.GetGameObject().SetActive(true); }},
                      PassableCard{"GraphicDisabled", [](Image& card, Canvas&) { card.SetEnabled(false); },
                                   [](Image& card, Canvas&) { card.SetEnabled(true); }},
                      PassableCard{"CanvasDisabled", [](Image&, Canvas& canvas) { canvas.SetEnabled(false); },
                                   [](Image&, Canvas& canvas) { canvas.SetEnabled(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A canvas inside another's object is part of the outer one: its buttons are touched with the
// outer canvas enabled, whatever the inner one's own state.
TEST_F(PointerRouterTest, AButtonOnACanvasInsideAnotherGoesWithTheOuterCanvas) {
    GameObject* inner = world.CreateObject("Inner", &frontCanvas->GetGameObject());
    auto* innerCanvas = inner->AddComponent<Canvas>();
    MakeButton("Nested", inner, {100, 1000});
    innerCanvas->SetEnabled(false);
    world.RunFrame(Frame);
    // Nested spans x 50..250 and y 500..600 in pixels, clear of Low and High.
    constexpr glm::vec2 OnNested{150, 550};
    Touch(TouchPhase::Began, OnNested);
    Touch(TouchPhase::Ended, OnNested);
    // Now the states are swapped, inner on and outer off. If the inner canvas decided, this second
    // touch would click and the first would not.
    innerCanvas->SetEnabled(true);
    frontCanvas->SetEnabled(false);
    world.RunFrame(Frame);
    Touch(TouchPhase::Began, OnNested);
    Touch(TouchPhase::Ended, OnNested);
    // The click comes from the first touch, and the action's entries come from the second.
    EXPECT_EQ(uiLog, (Entries{"Nested down 150,550", "Nested click"}));
    EXPECT_EQ(actionLog->Entries(), (Entries{"Started Began 150,550", "Performed Began 150,550", "Performed Ended 150,550",
                                             "Canceled Ended 150,550"}));
}

// ---- The rest of a captured touch ----

TEST_F(PointerRouterTest, AButtonDestroyedWhileHeldIsLetGoAndTheTouchStaysAwayFromGameplay) {
    Touch(TouchPhase::Began, OnLowOnly);
    // The object goes while the finger is still down, so the router has to drop the button and yet
    // remember that this touch was taken.
    world.Destroy(&low->GetGameObject());
    world.RunFrame(Frame);
    EXPECT_EQ(world.FindSystem<UiPointerRouter>()->Captured(), nullptr);
    // Over High on purpose: a touch that has lost its button must not pass to another one.
    Touch(TouchPhase::Moved, OnHighOnly);
    Touch(TouchPhase::Ended, OnHighOnly);
    EXPECT_EQ(uiLog, (Entries{"Low down 100,75"}));
    EXPECT_TRUE(actionLog->Entries().empty());
    EXPECT_FALSE(high->IsPressed());
}

TEST_F(PointerRouterTest, AnActionEnabledDuringAPressDoesNotPickUpTheHeldTouch) {
    // The press has to begin while the action is off, so that enabling it meets a touch that is
    // already held and captured.
    touch->Disable();
    Touch(TouchPhase::Began, OnLowOnly);
    touch->Enable(world.Input());  // with an initial state check, which would start it on a held touch
    world.RunFrame(Frame);
    Touch(TouchPhase::Moved, OnNothing);
    Touch(TouchPhase::Ended, OnNothing);
    EXPECT_TRUE(actionLog->Entries().empty());

    // Only the captured touch is kept from the action; a fresh one that begins on nothing starts
    // it as usual.
    Touch(TouchPhase::Began, OnNothing);
    EXPECT_EQ(actionLog->Entries(), (Entries{"Started Began 450,600", "Performed Began 450,600"}));
}

// Capture hides a touch from the action, not from code that listens to the input itself.
TEST_F(PointerRouterTest, TheInputStillReportsEveryChangeOfACapturedTouch) {
    std::vector<TouchPhase> reported;
    // Declared after the vector its callback writes to, so it is destroyed before that vector.
    const Subscription recorder =
        world.Input().PrimaryTouchChanged().Subscribe([&](const TouchRecord& record) { reported.push_back(record.phase); });
    Touch(TouchPhase::Began, OnLowOnly);
    // No event is queued for this frame; the held finger is reported as Stationary.
    world.RunFrame(Frame);
    Touch(TouchPhase::Moved, OnNothing);
    Touch(TouchPhase::Ended, OnNothing);
    EXPECT_EQ(reported, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Moved,
                                                 TouchPhase::Ended}));
}

TEST(PointerRouterLifetimeTest, AWorldWithoutEnabledButtonsRoutesNothingAndAWorldGoesWithItsButtons) {
    World world;
    GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* hidden = world.CreateObject("Hidden", canvas);
    hidden->SetActive(false);
    hidden->AddComponent<UIRect>();
    hidden->AddComponent<Button>();
    // A button on an inactive object is not enabled, so adding it does not make a router.
    EXPECT_EQ(world.FindSystem<UiPointerRouter>(), nullptr);

    hidden->SetActive(true);
    // No frame has run since the activation, so the router is made at once and is there for the
    // next touch.
    EXPECT_NE(world.FindSystem<UiPointerRouter>(), nullptr);
    // The middle of a 1080 x 1920 screen, where the rect sits with its default placement.
    world.Input().QueueTouch(1, TouchPhase::Began, {540, 960});
    world.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(hidden->GetComponent<Button>()->IsPressed());
    // The world is destroyed with the touch held: the button goes before the router.
}

TEST(PointerRouterLifetimeTest, ABlockingGraphicMakesTheRouterWhenItIsEnabledOrStartsToBlock) {
    World world;
    GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* card = world.CreateObject("Card", canvas);
    // Inactive before the image is added, so the blocking flag is set on a graphic that is not
    // enabled and must not make a router yet.
    card->SetActive(false);
    card->AddComponent<UIRect>();
    card->AddComponent<Image>()->SetBlocksPointer(true);
    // Enabled but not blocking, to show that a graphic which is merely drawn needs no router.
    auto* label = world.CreateObject("Label", canvas)->AddComponent<Image>();
    EXPECT_EQ(world.FindSystem<UiPointerRouter>(), nullptr) << "nothing enabled blocks";
    card->SetActive(true);
    EXPECT_NE(world.FindSystem<UiPointerRouter>(), nullptr);

    // A second world, since the first already has its router. Here the image is enabled before it
    // starts to block, the reverse of the card's order.
    World other;
    auto* late = other.CreateObject("Card")->AddComponent<Image>();
    EXPECT_EQ(other.FindSystem<UiPointerRouter>(), nullptr);
    late->SetBlocksPointer(true);
    EXPECT_NE(other.FindSystem<UiPointerRouter>(), nullptr);
    EXPECT_FALSE(label->BlocksPointer()) << "graphics do not block unless told";
}

}  // namespace
