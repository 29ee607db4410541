/*
 * Presses a vibration toggle with a simulated pointer and checks its icon, its scale and the
 * values its callback receives. The fixture builds the button and wires its parts, but each test
 * calls ManunalStart itself, since that sets the state, the visibility and the callback. Taps then
 * go through the screen, so the button's own click stream drives the toggle.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UIRect.h"
#include "Framework/Device/VibrationButton.h"
#include "tests/Sdk/Review/ScreenPointer.h"

namespace {

using Ostrel::HyperCasual::VibrationButton;

// A settings button in the top right corner, pressed with the mouse.
class VibrationButtonTest : public ::testing::Test {
protected:
    VibrationButtonTest() {
        Engine::GameObject* canvas = screen.world.CreateObject("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        Engine::GameObject* object = screen.world.CreateObject("VibrationButton", canvas);
        auto* rect = object->AddComponent<Engine::UIRect>();
        // Both anchors sit on one point, so the size delta below is the button's whole size.
        rect->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
        rect->SetAnchoredPosition({-120.0f, -120.0f});
        rect->SetSizeDelta({160.0f, 160.0f});
        vibration = object->AddComponent<VibrationButton>();
        vibration->root = rect;
        vibration->iconImage = object->AddComponent<Engine::Image>();
        vibration->button = object->AddComponent<Engine::Button>();
        vibration->onSprite = "vibration_on";
        vibration->offSprite = "vibration_off";
        // Runs one frame over the new objects before a test starts or taps the button.
        screen.Frame();
    }

    UiTests::ScreenPointer screen;
    VibrationButton* vibration = nullptr;
    std::vector<bool> changes;
};

TEST_F(VibrationButtonTest, AnInvisibleButtonStartsOnAndAClickTurnsItOff) {
    // The first argument is the on state, the second whether the button shows. Hiding is done by
    // scale, and the taps below must still count at scale zero.
    vibration->ManunalStart(true, false, [this](bool on) { changes.push_back(on); });
    EXPECT_EQ(vibration->iconImage->SpriteName(), "vibration_on");
    EXPECT_EQ(vibration->root->GetTransform().LocalScale(), glm::vec3(0.0f)) << "invisible, still laid out";

    screen.TapOn(*vibration->button);
    EXPECT_EQ(vibration->iconImage->SpriteName(), "vibration_off");
    EXPECT_EQ(changes, std::vector<bool>{false});
    screen.TapOn(*vibration->button);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(VibrationButtonTest, StartingReplacesEveryListenerOfTheButton) {
    int first = 0;
    int elsewhere = 0;
    // The subscription is held until the test ends, so this listener's silence comes from the
    // start and not from a dropped handle.
    Engine::Subscription earlier = vibration->button->ClickStream().Subscribe([&](Engine::Unit) { ++elsewhere; });
    vibration->ManunalStart(false, true, [&](bool) { ++first; });
    EXPECT_EQ(vibration->root->GetTransform().LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(vibration->iconImage->SpriteName(), "vibration_off");
    vibration->ManunalStart(true, true, [this](bool on) { changes.push_back(on); });
    screen.TapOn(*vibration->button);
    EXPECT_EQ(first, 0) << "the first start's listener";
    EXPECT_EQ(elsewhere, 0) << "a listener from before the start";
    // One tap after two starts gives one change, on to off; a toggle wired twice would have
    // reported more.
    EXPECT_EQ(changes, std::vector<bool>{false});
}

TEST_F(VibrationButtonTest, WithoutACallbackAClickStillFlipsTheIcon) {
    // The callback is empty, so a click has to pass over it and still turn off into on.
    vibration->ManunalStart(false, true, {});
    screen.TapOn(*vibration->button);
    EXPECT_TRUE(vibration->On());
    EXPECT_EQ(vibration->iconImage->SpriteName(), "vibration_on");
}

}  // namespace
