// The settings drawer on the real frame loop: its animator's triggers, the panel sliding between
// its closed and open places, the icons, and its buttons pressed through the world's input.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UIRect.h"
#include "Engine/UI/UiElement.h"
#include "Game/UI/SettingsDrawer.h"

namespace {

using Game::UI::SettingsDrawer;

// One frame at 60 frames per second; a duration in seconds divided by this gives a count of
// frames.
constexpr float Frame = 1.0f / 60.0f;
// Both places are anchored positions within the drawer root, so opening carries the panel 600
// units to the left, from x 400 to x -200.
constexpr glm::vec2 Closed{400.0f, 0.0f};
constexpr glm::vec2 Open{-200.0f, 0.0f};

// Builds a drawer by hand in a world of its own and sets the fields that a scene would otherwise
// fill in. Each test gets a fresh fixture that has already run one frame.
class SettingsDrawerTest : public ::testing::Test {
protected:
    SettingsDrawerTest() {
        _world.GetScreen().SetSize(1080, 1920);
        Engine::GameObject* canvas = _world.CreateObject("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        Engine::GameObject* root = Engine::CreateUiElement(_world, "Drawer", canvas, {1.0f, 0.5f}, {1.0f, 0.5f}, {}, {});
        // The controller comes from SettingsDrawer itself, so the tests run the states and
        // triggers that the drawer defines, not a copy of them.
        _animator = root->AddComponent<Engine::Animator>(SettingsDrawer::DrawerController());
        _drawer = root->AddComponent<SettingsDrawer>();
        Engine::GameObject* panel = Engine::CreateUiElement(_world, "Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, Closed,
                                                            {400.0f, 200.0f});
        // The references are filled in before any frame runs, so the drawer's first update already
        // finds its animator, its panel and both places.
        _drawer->_drawerAnimator = _animator;
        _drawer->_drawerPanel = panel->GetComponent<Engine::UIRect>();
        _drawer->_closedPosition = Closed;
        _drawer->_openPosition = Open;
        // One call fills two fields: the image goes out through the reference parameter and the
        // button is the return value.
        _drawer->_soundToggleButton = IconButton(panel, "Sound", -100.0f, _drawer->_soundToggleImage);
        _drawer->_vibrationToggleButton = IconButton(panel, "Vibration", 100.0f, _drawer->_vibrationToggleImage);
        // The handlers write to this fixture, so the subscriptions are kept in a member and end
        // with it.
        _subscriptions.push_back(_drawer->SoundToggleClicked().Subscribe([this](Engine::Unit) { ++_soundClicks; }));
        _subscriptions.push_back(
            _drawer->VibrationToggleClicked().Subscribe([this](Engine::Unit) { ++_vibrationClicks; }));
        // The panel is created in its closed place but nothing above hides it. The drawer does
        // that in this frame, and the tests rely on it having happened.
        Frames(1);
    }

    Engine::Button* IconButton(Engine::GameObject* panel, const char* name, float x, Engine::Image*& icon) {
        Engine::GameObject* object = Engine::CreateUiElement(_world, name, panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0.0f},
                                                             {160.0f, 160.0f});
        icon = object->AddComponent<Engine::Image>("button");
        return object->AddComponent<Engine::Button>();
    }

    void Frames(int count) { _world.RunFrames(count, Frame); }
    glm::vec2 PanelPosition() const { return _drawer->_drawerPanel->AnchoredPosition(); }
    bool PanelShown() const { return _drawer->_drawerPanel->GetGameObject().ActiveSelf(); }
    // A press and a lift on the centre of the button, a frame each, through the world's input.
    void Tap(Engine::Button* button) {
        // The centre is read once, before the press, so the press and the lift share one point.
        // The panel should be at rest by then, or the button could slide away from under the
        // touch.
        const glm::vec2 at = button->GetGameObject().GetComponent<Engine::UIRect>()->ScreenRect().Center();
        _world.Input().QueueTouch(1, Engine::TouchPhase::Began, at);
        Frames(1);
        _world.Input().QueueTouch(1, Engine::TouchPhase::Ended, at);
        Frames(1);
    }

    Engine::World _world;
    Engine::Animator* _animator = nullptr;
    SettingsDrawer* _drawer = nullptr;
    int _soundClicks = 0;
    int _vibrationClicks = 0;
    // Declared last and so destroyed first, while the world and the counters that the handlers use
    // still exist.
    std::vector<Engine::Subscription> _subscriptions;
};

TEST_F(SettingsDrawerTest, StartsClosedWithThePanelTuckedAway) {
    EXPECT_FALSE(_drawer->IsDrawerOpen());
    EXPECT_TRUE(_animator->IsInState("Closed"));
    EXPECT_EQ(PanelPosition(), Closed);
    EXPECT_FALSE(PanelShown());
}

// A toggle flips the flag and sets the trigger at once, but the animator changes state only when a
// frame runs. That is why the trigger is checked before the frame and the state after it.
TEST_F(SettingsDrawerTest, TwoTogglesFireOpenThenCloseAndLeaveTheFlagFalse) {
    _drawer->ToggleDrawer();
    EXPECT_TRUE(_drawer->IsDrawerOpen());
    EXPECT_TRUE(_animator->IsTriggerSet(SettingsDrawer::OpenTriggerId));
    Frames(1);
    EXPECT_TRUE(_animator->IsInState("Open"));
    EXPECT_TRUE(PanelShown());

    _drawer->ToggleDrawer();
    EXPECT_FALSE(_drawer->IsDrawerOpen());
    EXPECT_TRUE(_animator->IsTriggerSet(SettingsDrawer::CloseTriggerId));
    Frames(1);
    // "Close" is the state that slides the panel back; "Closed" is the resting state reached once
    // that slide is over.
    EXPECT_TRUE(_animator->IsInState("Close"));
}

TEST_F(SettingsDrawerTest, ThePanelSlidesOpenAndBackClosed) {
    _drawer->ToggleDrawer();
    Frames(6);  // part of the way: moving towards the open place
    EXPECT_LT(PanelPosition().x, Closed.x);
    // The lower bound lies 100 units past the open place, so a slide that overshoots a little
    // still passes.
    EXPECT_GT(PanelPosition().x, Open.x - 100.0f);
    // The cast drops any part of a frame, and the two extra frames make up for that and for the
    // frame that takes the trigger.
    Frames(static_cast<int>(SettingsDrawer::OpenDuration / Frame) + 2);
    EXPECT_NEAR(PanelPosition().x, Open.x, 1e-3f);
    EXPECT_NEAR(PanelPosition().y, Open.y, 1e-3f);
    Frames(30);  // it stays open
    EXPECT_NEAR(PanelPosition().x, Open.x, 1e-3f);

    _drawer->ToggleDrawer();
    Frames(static_cast<int>(SettingsDrawer::CloseDuration / Frame) + 2);
    EXPECT_TRUE(_animator->IsInState("Closed"));
    EXPECT_EQ(PanelPosition(), Closed);
    EXPECT_FALSE(PanelShown());
}

TEST_F(SettingsDrawerTest, AToggleDuringTheSlideTurnsBackFromWhereThePanelIs) {
    _drawer->ToggleDrawer();
    Frames(5);
    const float reached = PanelPosition().x;
    _drawer->ToggleDrawer();
    // The frame that takes the close trigger may move the panel a little, so the check below
    // allows one unit of movement.
    Frames(1);
    // No jump to the open place first: the way back starts where the slide out stopped.
    EXPECT_NEAR(PanelPosition().x, reached, 1.0f);
    // The panel gets the full closing time, although it has only part of the way to go back.
    Frames(static_cast<int>(SettingsDrawer::CloseDuration / Frame) + 2);
    EXPECT_EQ(PanelPosition(), Closed);
}

TEST_F(SettingsDrawerTest, TheDisplaySettersShowTheIconsAndFireNoClicks) {
    _drawer->SetSoundDisplay(true);
    EXPECT_EQ(_drawer->_soundToggleImage->SpriteName(), "sound_on");
    _drawer->SetSoundDisplay(false);
    EXPECT_EQ(_drawer->_soundToggleImage->SpriteName(), "sound_off");
    _drawer->SetVibrationDisplay(false);
    EXPECT_EQ(_drawer->_vibrationToggleImage->SpriteName(), "vibration_off");
    _drawer->SetVibrationDisplay(true);
    EXPECT_EQ(_drawer->_vibrationToggleImage->SpriteName(), "vibration_on");
    // Two frames give a click raised later than the setter call time to reach the counters.
    Frames(2);
    EXPECT_EQ(_soundClicks, 0);
    EXPECT_EQ(_vibrationClicks, 0);
}

TEST_F(SettingsDrawerTest, TheButtonsClickOnlyWhileTheDrawerIsOut) {
    _drawer->_drawerPanel->GetGameObject().SetActive(true);  // where a press would land, as when open
    Frames(1);                                              // the closed drawer puts it away again
    Tap(_drawer->_soundToggleButton);
    EXPECT_EQ(_soundClicks, 0);

    _drawer->ToggleDrawer();
    // Waits out the whole slide, so the taps aim at buttons that have stopped moving.
    Frames(static_cast<int>(SettingsDrawer::OpenDuration / Frame) + 2);
    Tap(_drawer->_soundToggleButton);
    // One tap on sound and two on vibration give different counts, so swapped buttons would show
    // up as 2 and 1.
    Tap(_drawer->_vibrationToggleButton);
    Tap(_drawer->_vibrationToggleButton);
    EXPECT_EQ(_soundClicks, 1);
    EXPECT_EQ(_vibrationClicks, 2);
}

}  // namespace
