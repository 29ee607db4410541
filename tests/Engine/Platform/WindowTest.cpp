/*
 * Opens real SDL windows and checks their size, flags and OpenGL context, and that a window which
 * cannot open says why. Tests that need a window get it from OpenOrFail and stop at once if it is
 * null. The resize test joins a window, an EventPump and a World, and polls because the window
 * system replies later. The tests for a missing display change the process's environment variables
 * before asking, then compare WhyNoDisplay with what Open reports.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include <SDL.h>
#include <epoxy/gl.h>

#include "Engine/Input/InputSystem.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/EventPump.h"
#include "Engine/Platform/Window.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/ScopedEnvironment.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// These tests need a display; scripts/test gives them a virtual one.
std::unique_ptr<Engine::Window> OpenOrFail(const Engine::WindowSettings& settings = {}) {
    std::string whyNot;
    std::unique_ptr<Engine::Window> window = Engine::Window::Open(settings, &whyNot);
    // An ASSERT would need a function that returns void, so this one records the failure and
    // returns null; callers must check the result before using it.
    EXPECT_TRUE(window) << whyNot << " (run under xvfb-run)";
    return window;
}

TEST(WindowTest, TheDefaultWindowIsAPortraitResizableHighDpiWindowWithAGl33CoreContext) {
    const auto window = OpenOrFail();
    ASSERT_TRUE(window);
    EXPECT_STREQ(SDL_GetWindowTitle(window->Handle()), "brackwall");
    EXPECT_EQ(window->SizeInPoints(), glm::ivec2(540, 960));
    const glm::ivec2 drawable = window->DrawableSize();
    EXPECT_GE(drawable.x, 540);
    // Multiplying crosswise compares the shapes without integer division: 1080 * 960 equals 1920 *
    // 540.
    EXPECT_EQ(drawable.x * 960, drawable.y * 540) << "the drawable keeps the window's shape";

    const Uint32 flags = SDL_GetWindowFlags(window->Handle());
    EXPECT_TRUE(flags & SDL_WINDOW_RESIZABLE);
    EXPECT_TRUE(flags & SDL_WINDOW_ALLOW_HIGHDPI);
    EXPECT_TRUE(flags & SDL_WINDOW_OPENGL);

    // What the driver made, not what was asked for.
    GLint major = 0;
    GLint minor = 0;
    GLint profile = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    // Version 3.3 becomes 33 and 4.1 becomes 41, so a driver that gives a newer context passes
    // too.
    EXPECT_GE(major * 10 + minor, 33);
    EXPECT_TRUE(profile & GL_CONTEXT_CORE_PROFILE_BIT);
    window->Swap();
}

TEST(WindowTest, OpensAtTheSizeAsked) {
    Engine::WindowSettings settings;
    settings.width = 320;
    settings.height = 480;
    const auto window = OpenOrFail(settings);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->SizeInPoints(), glm::ivec2(320, 480));
    EXPECT_EQ(window->Geometry().windowSize, glm::ivec2(320, 480));
    EXPECT_EQ(window->Geometry().drawableSize, window->DrawableSize());
}

TEST(WindowTest, AResizedWindowGivesTheGameItsNewDrawableSize) {
    const auto window = OpenOrFail();
    ASSERT_TRUE(window);
    Engine::World world;
    Engine::EventPump pump(*window);
    SDL_SetWindowSize(window->Handle(), 600, 700);
    // The window system answers in its own time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Pumping is what carries the new size into the world. The deadline ends the loop if the size
    // never arrives, and the checks below then fail instead of the test hanging.
    while (world.GetScreen().Width() != window->DrawableSize().x && std::chrono::steady_clock::now() < deadline) {
        pump.Pump(world);
        SDL_Delay(5);
    }
    EXPECT_EQ(window->SizeInPoints(), glm::ivec2(600, 700));
    EXPECT_EQ(world.GetScreen().Width(), window->DrawableSize().x);
    EXPECT_EQ(world.GetScreen().Height(), window->DrawableSize().y);
}

TEST(WindowTest, ASizeWithoutPixelsIsRefused) {
    Engine::WindowSettings settings;
    settings.width = 0;
    std::string whyNot;
    EXPECT_EQ(Engine::Window::Open(settings, &whyNot), nullptr);
    // The height was left at its default of 960, so the reason names both sides of the size asked
    // for.
    EXPECT_THAT(whyNot, HasSubstr("0x960"));
}

struct NoDisplayCase {
    std::string name;
    // Unset and empty are different states of a variable, hence an optional rather than an empty
    // string.
    std::optional<std::string> display;  // DISPLAY; nothing: unset
    std::optional<std::string> driver;   // SDL_VIDEODRIVER; nothing: unset
    std::string reason;                  // a part of the reason given
};

void PrintTo(const NoDisplayCase& c, std::ostream* out) { *out << c.name; }

class NoDisplayTest : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplayTest, TheReasonIsOneLineAndNothingCrashes) {
    Testing::ScopedEnvironment environment;
    // A Wayland session on the machine could otherwise serve as a display and spoil all the cases.
    environment.Unset("WAYLAND_DISPLAY");
    if (GetParam().display) {
        environment.Set("DISPLAY", *GetParam().display);
    } else {
        environment.Unset("DISPLAY");
    }
    if (GetParam().driver) {
        environment.Set("SDL_VIDEODRIVER", *GetParam().driver);
    } else {
        environment.Unset("SDL_VIDEODRIVER");
    }
    const Testing::LogCapture log;

    const std::optional<std::string> why = Engine::Window::WhyNoDisplay();
    ASSERT_TRUE(why.has_value());
    EXPECT_THAT(*why, HasSubstr("no display"));
    EXPECT_THAT(*why, HasSubstr(GetParam().reason));
    EXPECT_THAT(*why, Not(HasSubstr("\n")));

    std::string whyNot;
    EXPECT_EQ(Engine::Window::Open({}, &whyNot), nullptr);
    // Open must give the same text as WhyNoDisplay, so a caller may ask either one.
    EXPECT_EQ(whyNot, *why);
    // The caller who asked for the reason reports it; the engine log stays quiet.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
    // A caller who did not ask finds it in the log.
    EXPECT_EQ(Engine::Window::Open(), nullptr);
    EXPECT_EQ(log.Count(Engine::LogType::Error, {"no display"}), 1);
}

// SDL would fall back to a driver that draws nowhere; a window nobody sees is no window.
INSTANTIATE_TEST_SUITE_P(
    Environments, NoDisplayTest,
    ::testing::Values(NoDisplayCase{"X11AskedForButNoDisplay", std::nullopt, "x11", "x11"},
                      NoDisplayCase{"NothingSet", std::nullopt, std::nullopt, "DISPLAY"},
                      NoDisplayCase{"DisplayThatNobodyServes", ":4711", std::nullopt, ":4711 does not answer"}),
    [](const auto& info) { return info.param.name; });

// The counterpart of NoDisplayTest: the environment is left as it is, so this needs a display that
// answers.
TEST(WindowTest, WithADisplayThereIsNoReasonNotToOpen) {
    EXPECT_EQ(Engine::Window::WhyNoDisplay(), std::nullopt);
}

}  // namespace
