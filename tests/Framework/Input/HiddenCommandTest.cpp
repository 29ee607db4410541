// The hidden tap command on the interface's event system, driven by real mouse events through
// the event pump over a 3 x 3 grid of the screen.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UIRect.h"
#include "Framework/Input/HiddenCommand.h"
#include "tests/Framework/Input/PointerScreen.h"

namespace {

using Ostrel::HyperCasual::HiddenCommand;
using PointerTesting::PointerScreen;

class HiddenCommandTest : public ::testing::Test {
protected:
    HiddenCommandTest() {
        command = screen.world.CreateObject("System")->AddComponent<HiddenCommand>();
        command->onMatch = [this] { matches.push_back(taps); };
    }

    // Taps the cells one by one, counting the taps.
    void Tap(std::string_view digits) {
        for (const char digit : digits) {
            ++taps;
            screen.TapCells(std::string_view(&digit, 1));
        }
    }

    PointerScreen screen;
    HiddenCommand* command = nullptr;
    int taps = 0;
    std::vector<int> matches;  // the tap counts at which the command matched
};

TEST_F(HiddenCommandTest, TheCellsOfThePassCodeTappedInOrderMatchAtTheLastTap) {
    struct Case {
        const char* taps;
        std::vector<int> matches;
    };
    const Case cases[] = {
        {"7913", {4}},
        {"557913", {6}},      // taps before the sequence do not matter
        {"7953", {}},         // a wrong tap in between...
        {"79537913", {8}},    // ...means the whole code again
        {"791791379", {7}},   // the sequence ends where it ends
        {"79137913", {4, 8}}, // and matches again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taps);
        command->SetPassword("7913");
        taps = 0;
        matches.clear();
        Tap(c.taps);
        EXPECT_EQ(matches, c.matches);
    }
}

TEST_F(HiddenCommandTest, TheGridReadsLikeAKeypadFromTheTopRowDown) {
    command->SetPassword("789456123");
    // Top left, top middle, top right, then the middle row and the bottom row, in screen pixels.
    for (const glm::vec2 pixel : {glm::vec2{10, 950}, glm::vec2{270, 900}, glm::vec2{530, 700}, glm::vec2{10, 480},
                                  glm::vec2{270, 480}, glm::vec2{530, 330}, glm::vec2{0, 0}, glm::vec2{270, 10},
                                  glm::vec2{539, 319}}) {
        screen.Tap(pixel);
    }
    EXPECT_EQ(command->Word(), "789456123");
}

TEST_F(HiddenCommandTest, AFingerHeldDownOverSeveralFramesAddsOneDigit) {
    command->SetPassword("55");
    screen.PushPress(screen.CellCentre(5));
    screen.Frames(5);
    screen.PushMove(screen.CellCentre(6));
    screen.Frames(5);
    screen.PushRelease(screen.CellCentre(6));
    screen.Frame();

    EXPECT_EQ(command->Word(), " 5");
}

TEST_F(HiddenCommandTest, ATapOnTheRightOrTopEdgeIsOutsideTheGrid) {
    command->SetPassword("999");
    struct Case {
        glm::vec2 position;
        bool counts;
    };
    // The screen is 540 x 960 pixels.
    for (const Case& c : {Case{{540.0f, 900.0f}, false}, Case{{500.0f, 960.0f}, false}, Case{{539.9f, 959.9f}, true},
                          Case{{-0.1f, 900.0f}, false}, Case{{540.0f, 960.0f}, false}}) {
        SCOPED_TRACE(testing::Message() << c.position.x << ", " << c.position.y);
        const std::string before = command->Word();
        std::vector<Engine::RaycastResult> results;
        Engine::PointerEventData press;
        press.position = c.position;
        press.pressed = true;
        command->Raycast(press, results);
        Engine::PointerEventData lift = press;
        lift.pressed = false;
        command->Raycast(lift, results);

        EXPECT_TRUE(results.empty()) << "it never reports a hit";
        EXPECT_EQ(command->Word(), c.counts ? before.substr(1) + "9" : before);
    }
}

TEST_F(HiddenCommandTest, WithoutAPassCodeNoTapsOpenAnything) {
    command->SetPassword("");
    EXPECT_EQ(command->Password(), HiddenCommand::DefaultPassword);
    EXPECT_EQ(command->Password().find_first_of("0123456789"), std::string::npos);
    // Every cell, then runs of each.
    Tap("123456789987654321111222333444555666777888999");
    EXPECT_TRUE(matches.empty());
    EXPECT_EQ(command->Word().size(), command->Password().size());
}

TEST_F(HiddenCommandTest, AnUnsetPassCodeIsTheBuiltInOneFromTheStart) {
    auto* fresh = screen.world.CreateObject("Other")->AddComponent<HiddenCommand>();
    EXPECT_EQ(fresh->Password(), HiddenCommand::DefaultPassword);
    EXPECT_EQ(fresh->Word(), std::string(HiddenCommand::DefaultPassword.size(), ' '));
}

TEST_F(HiddenCommandTest, TapsOverAButtonCountToo) {
    // A button over the whole screen takes every touch from gameplay; the command still sees them.
    Engine::GameObject* canvas = screen.world.CreateObject("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    Engine::GameObject* cover = screen.world.CreateObject("Cover", canvas);
    auto* rect = cover->AddComponent<Engine::UIRect>();
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    cover->AddComponent<Engine::Image>();
    int clicks = 0;
    Engine::Subscription subscription =
        cover->AddComponent<Engine::Button>()->ClickStream().Subscribe([&clicks](const Engine::Unit&) { ++clicks; });

    command->SetPassword("159");
    Tap("159");
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(matches, std::vector<int>{3});
}

TEST_F(HiddenCommandTest, AMatchThatDisablesTheCommandEndsItsWatch) {
    command->SetPassword("11");
    command->onMatch = [this] {
        matches.push_back(taps);
        command->SetEnabled(false);
    };
    Tap("1111");
    EXPECT_EQ(matches, std::vector<int>{2});
}

}  // namespace
