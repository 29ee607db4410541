// The showcase bot presses what a player could press: interactable buttons on the showcase's
// canvases, through real touches, and nothing on the framework's overlay.

#include <gtest/gtest.h>

#include "App/ShowcaseBot.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Reactive/Observable.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/UIRect.h"
#include "Engine/UI/UiElement.h"
#include "Framework/System/FrameworkObjects.h"

namespace {

// The click subscription keeps a reference to this object, so it must stay at the same address
// while its button can be pressed.
struct CountedButton {
    Engine::Button* button = nullptr;
    int clicks = 0;
};

class ShowcaseBotTest : public ::testing::Test {
protected:
    ShowcaseBotTest() { world.GetScreen().SetSize(540, 960); }

    // Gives each button a canvas of its own, so the sorting order can be set per button. The
    // subscription is tied to the button's lifetime through DisposeOnDestroy.
    void MakeButton(CountedButton& counted, int sortingOrder, glm::vec2 position) {
        auto* canvas = world.CreateObject("Canvas")->AddComponent<Engine::Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        Engine::GameObject* object =
            Engine::CreateUiElement(world, "Button", &canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, position,
                                    {300, 160});
        counted.button = object->AddComponent<Engine::Button>();
        counted.button->DisposeOnDestroy(
            counted.button->ClickStream().Subscribe([&counted](Engine::Unit) { ++counted.clicks; }));
    }

    // Ten seconds of frames with the bot playing.
    void Play(App::ShowcaseBot& bot) {
        for (int frame = 0; frame < 600; ++frame) {
            world.BeginFrame(1.0f / 60.0f);
            // The bot acts inside the frame, after BeginFrame and before Update, so its touches
            // are made before the world updates.
            bot.Step(world);
            world.Update();
            world.EndFrame();
        }
    }

    Engine::World world;
};

TEST_F(ShowcaseBotTest, TapsTheShowcasesButtonsAndLeavesTheFrameworksOverlayAlone) {
    CountedButton left;
    CountedButton right;
    CountedButton greyed;
    CountedButton overlay;
    MakeButton(left, 0, {-250, -300});
    // The two centres are 500 apart and each button is 300 wide, which leaves a gap of 200, so a
    // tap cannot land on both.
    MakeButton(right, 0, {250, -300});
    MakeButton(greyed, 0, {0, 300});
    greyed.button->SetInteractable(false);
    // This button is interactable like the first two and differs from them in its canvas order and
    // position, so it tests that being pressable is not enough.
    MakeButton(overlay, Ostrel::HyperCasual::FrameworkObjects::CanvasSortingOrder, {0, 0});
    App::ShowcaseBot bot(7);
    Play(bot);
    // About one press a second, shared between the two buttons it may press.
    EXPECT_GE(left.clicks + right.clicks, 5);
    EXPECT_GT(left.clicks, 0);
    EXPECT_GT(right.clicks, 0);
    EXPECT_EQ(greyed.clicks, 0);
    EXPECT_EQ(overlay.clicks, 0);
}

TEST_F(ShowcaseBotTest, TheSameSeedPressesTheSameButtons) {
    CountedButton left;
    CountedButton right;
    MakeButton(left, 0, {-250, 0});
    MakeButton(right, 0, {250, 0});
    App::ShowcaseBot first(3);
    Play(first);
    const int firstLeft = left.clicks;
    const int firstRight = right.clicks;
    // The world and its buttons carry on from the first run, and only the counters and the bot are
    // new. Equal counts then show that the seed decides the split of presses; the order of the
    // presses is not compared.
    left.clicks = right.clicks = 0;
    App::ShowcaseBot again(3);
    Play(again);
    EXPECT_EQ(left.clicks, firstLeft);
    EXPECT_EQ(right.clicks, firstRight);
}

}  // namespace
