#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <SDL.h>

#include "Engine/Core/World.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Platform/EventPump.h"
#include "tests/Support/SdlEvents.h"
#include "tests/Support/LogCapture.h"

namespace {

using namespace PlatformTesting;
using Engine::ScreenGeometry;
using Engine::TouchPhase;

// The first size is the window in points, the second the drawable in pixels.
constexpr ScreenGeometry Portrait{{540, 960}, {540, 960}};
constexpr ScreenGeometry PortraitHighDpi{{540, 960}, {1080, 1920}};

// A world whose input system has the mouse playing a touch, as a desktop window has it, fed by a
// pump whose window sizes the test chooses.
class EventPumpTest : public ::testing::Test {
protected:
    // The pump asks this function for the sizes instead of keeping a copy, so a test changes them
    // by assigning to geometry.
    EventPumpTest() : pump([this] { return geometry; }) {
        input.SetTouchSimulation(true);
        // Events left over from window start-up or another test would otherwise be pumped into
        // this one.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    ~EventPumpTest() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

    // What the game sees in the next frame.
    const Engine::TouchState& Frame() {
        pump.Pump(world);
        input.Update(0.0);
        return input.GetTouchscreen().PrimaryTouch();
    }

    // Members are built in this order: input refers into world, so world must come first, and the
    // pump's function reads geometry.
    ScreenGeometry geometry = Portrait;
    Engine::World world;
    Engine::InputSystem& input = world.Input();
    Engine::EventPump pump;
};

struct MouseCase {
    std::string name;
    ScreenGeometry geometry;
    glm::ivec2 point;     // window points, origin top left
    glm::vec2 expected;  // drawable pixels, origin bottom left
};

// GoogleTest finds this by the argument's type and prints the name; without it a failing case
// could be shown as raw bytes.
void PrintTo(const MouseCase& c, std::ostream* out) { *out << c.name; }

// The fixture is already a Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class MousePositionTest : public EventPumpTest, public ::testing::WithParamInterface<MouseCase> {};

TEST_P(MousePositionTest, AClickLandsOnTheDrawablePixelUnderIt) {
    geometry = GetParam().geometry;
    PushMouseButton(true, GetParam().point.x, GetParam().point.y);
    const Engine::TouchState& touch = Frame();
    EXPECT_EQ(touch.phase, TouchPhase::Began);
    EXPECT_EQ(touch.position, GetParam().expected);
}

// Y is flipped in window points and then scaled. The point (270, 480) gives (960 - 1 - 480) * 2 =
// 958, whereas scaling first would give 1919 - 960 = 959. The top row is thus 959 * 2 = 1918 and
// the bottom row 0.
INSTANTIATE_TEST_SUITE_P(
    Geometries, MousePositionTest,
    ::testing::Values(MouseCase{"TopLeftIsTheTopRow", Portrait, {0, 0}, {0.0f, 959.0f}},
                      MouseCase{"BottomRightIsRowZero", Portrait, {539, 959}, {539.0f, 0.0f}},
                      MouseCase{"LowerHalf", Portrait, {100, 700}, {100.0f, 259.0f}},
                      MouseCase{"HighDpiDoubles", PortraitHighDpi, {270, 480}, {540.0f, 958.0f}},
                      MouseCase{"HighDpiTopLeft", PortraitHighDpi, {0, 0}, {0.0f, 1918.0f}},
                      MouseCase{"HighDpiBottomRight", PortraitHighDpi, {539, 959}, {1078.0f, 0.0f}}),
    [](const auto& info) { return info.param.name; });

TEST_F(EventPumpTest, AMouseDragPlaysOneTouchFromDownToUp) {
    geometry = PortraitHighDpi;
    PushMouseButton(true, 100, 900);
    EXPECT_EQ(Frame().phase, TouchPhase::Began);
    PushMouseMotion(400, 900);
    const Engine::TouchState moved = Frame();
    EXPECT_EQ(moved.phase, TouchPhase::Moved);
    EXPECT_EQ(moved.position, glm::vec2(800.0f, 118.0f));
    // The start stays where the button went down, (100, 900): 100 * 2 = 200 and (959 - 900) * 2 =
    // 118.
    EXPECT_EQ(moved.startPosition, glm::vec2(200.0f, 118.0f));
    PushMouseButton(false, 400, 900);
    EXPECT_EQ(Frame().phase, TouchPhase::Ended);
    // Moves with the button up are no touch.
    PushMouseMotion(10, 10);
    // The primary touch keeps its Ended phase after the release, so a stray move shows itself as a
    // change to Began or Moved.
    EXPECT_EQ(Frame().phase, TouchPhase::Ended);
}

// SDL gives a finger's place as a fraction of the window, origin top left. Here 0.25 * 1080 = 270
// and (1 - 0.25) * 1920 = 1440; unlike the mouse, no row is subtracted in the flip.
TEST_F(EventPumpTest, AFingerIsScaledToTheDrawableWithYFlipped) {
    geometry = PortraitHighDpi;
    PushFinger(SDL_FINGERDOWN, 0.25f, 0.25f);
    const Engine::TouchState began = Frame();
    EXPECT_EQ(began.phase, TouchPhase::Began);
    EXPECT_EQ(began.position, glm::vec2(270.0f, 1440.0f));
    PushFinger(SDL_FINGERMOTION, 0.75f, 0.5f);
    const Engine::TouchState moved = Frame();
    EXPECT_EQ(moved.phase, TouchPhase::Moved);
    EXPECT_EQ(moved.position, glm::vec2(810.0f, 960.0f));
    PushFinger(SDL_FINGERUP, 0.75f, 0.5f);
    EXPECT_EQ(Frame().phase, TouchPhase::Ended);
}

TEST_F(EventPumpTest, AFingerIsNotCountedTwiceThroughTheMouseSdlMakesOfIt) {
    // SDL reports a finger as a mouse too, the mouse first; the finger alone is the touch.
    PushMouseButton(true, 500, 50, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    PushFinger(SDL_FINGERDOWN, 0.5f, 0.5f);
    const Engine::TouchState touch = Frame();
    // The mouse event comes first, so if it were let through it would take the primary touch under
    // the simulated finger's id, at x = 500.
    EXPECT_NE(touch.touchId, Engine::InputSystem::SimulatedFingerId);
    EXPECT_EQ(touch.position, glm::vec2(270.0f, 480.0f));
}

TEST_F(EventPumpTest, FingersGetSmallIdsThatAreFreedWhenTheyLift) {
    PushFinger(SDL_FINGERDOWN, 0.5f, 0.5f, /*finger*/ 1234567890123LL);
    EXPECT_EQ(Frame().touchId, 0);
    PushFinger(SDL_FINGERUP, 0.5f, 0.5f, 1234567890123LL);
    // Takes in the lift, which gives id 0 back for the next finger.
    Frame();
    // The same id again once it is free; a second device's finger 3 is another finger.
    PushFinger(SDL_FINGERDOWN, 0.1f, 0.1f, 3, /*device*/ 7);
    // SDL finger ids are distinguished together with their device. If the two were taken for one
    // finger, this place, (486, 96), could replace the primary touch's (54, 864).
    PushFinger(SDL_FINGERDOWN, 0.9f, 0.9f, 3, /*device*/ 8);
    const Engine::TouchState touch = Frame();
    EXPECT_EQ(touch.touchId, 0);
    EXPECT_EQ(touch.position, glm::vec2(54.0f, 864.0f));
}

struct IgnoredCase {
    std::string name;
    std::function<void()> push;
    // On unless a case says otherwise; the last two cases turn it off.
    bool pointerInputEnabled = true;
};

void PrintTo(const IgnoredCase& c, std::ostream* out) { *out << c.name; }

class IgnoredEventTest : public EventPumpTest, public ::testing::WithParamInterface<IgnoredCase> {};

TEST_P(IgnoredEventTest, MakesNoTouch) {
    pump.SetPointerInputEnabled(GetParam().pointerInputEnabled);
    GetParam().push();
    EXPECT_EQ(Frame().phase, TouchPhase::None);
}

// SDL_TOUCH_MOUSEID marks mouse events that SDL made from a finger, and SDL_MOUSE_TOUCHID marks
// finger events made from the mouse. Both copies are dropped, so one press never counts as two. A
// motion without an earlier down has no touch to move and starts none.
INSTANTIATE_TEST_SUITE_P(
    Events, IgnoredEventTest,
    ::testing::Values(
        IgnoredCase{"RightButton", [] { PushMouseButton(true, 10, 10, SDL_BUTTON_RIGHT); }},
        IgnoredCase{"MouseThatIsAFinger", [] { PushMouseButton(true, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID); }},
        IgnoredCase{"FingerThatIsTheMouse",
                    [] { PushFinger(SDL_FINGERDOWN, 0.5f, 0.5f, 0, static_cast<SDL_TouchID>(SDL_MOUSE_TOUCHID)); }},
        IgnoredCase{"MoveOfAFingerNeverDown", [] { PushFinger(SDL_FINGERMOTION, 0.5f, 0.5f); }},
        IgnoredCase{"MouseWhilePointerInputIsOff", [] { PushMouseButton(true, 10, 10); }, false},
        IgnoredCase{"FingerWhilePointerInputIsOff", [] { PushFinger(SDL_FINGERDOWN, 0.5f, 0.5f); }, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(EventPumpTest, ASizeChangeGivesTheGameTheNewDrawableSize) {
    geometry = ScreenGeometry{{600, 800}, {1200, 1600}};
    // The test sets no size on the event; the new one is read from the geometry function, which is
    // why geometry changes first.
    PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    Frame();
    EXPECT_EQ(world.GetScreen().Width(), 1200);
    EXPECT_EQ(world.GetScreen().Height(), 1600);

    // Minimised, the window has no pixels; the game keeps its size and nothing is reported.
    const Testing::LogCapture log;
    geometry = ScreenGeometry{{0, 0}, {0, 0}};
    PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    Frame();
    EXPECT_EQ(world.GetScreen().Width(), 1200);
    EXPECT_EQ(world.GetScreen().Height(), 1600);
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 0);
}

// A browser turned to landscape may change its safe area, or a page zoom its density, with no
// event of the window's: every pump brings the screen up to date.
TEST_F(EventPumpTest, EveryPumpGivesTheScreenTheWindowsDensityAndSafeArea) {
    geometry = ScreenGeometry{{390, 844}, {1170, 2532}, {47, 0, 34, 0}, 480.0f};
    Frame();
    const Engine::Screen& screen = world.GetScreen();
    EXPECT_EQ(screen.Width(), 1170);
    EXPECT_FLOAT_EQ(screen.Dpi(), 480.0f);
    EXPECT_EQ(screen.GetSafeArea().y, 102);
    EXPECT_EQ(screen.GetSafeArea().height, 2532 - 102 - 141);

    geometry = ScreenGeometry{{844, 390}, {2532, 1170}, {0, 47, 21, 47}};  // density not known: kept
    Frame();
    EXPECT_EQ(screen.Width(), 2532);
    EXPECT_FLOAT_EQ(screen.Dpi(), 480.0f);
    EXPECT_EQ(screen.GetSafeArea().x, 141);
    EXPECT_EQ(screen.GetSafeArea().width, 2532 - 282);
    EXPECT_EQ(screen.GetSafeArea().height, 1170 - 63);

    geometry = ScreenGeometry{{844, 390}, {2532, 1170}};
    Frame();
    EXPECT_EQ(screen.GetSafeArea().x, 0);
    EXPECT_EQ(screen.GetSafeArea().width, 2532);
}

TEST_F(EventPumpTest, QuitAndTheCloseButtonAreRequestsToEnd) {
    // Losing the focus and clicking are ordinary events, and neither may count as a wish to quit.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushMouseButton(true, 10, 10);
    Frame();
    EXPECT_FALSE(pump.QuitRequested());

    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    Frame();
    EXPECT_TRUE(pump.QuitRequested());

    // The first pump already reports a request, so a fresh one is needed to show that SDL_QUIT
    // alone is enough.
    Engine::EventPump another([] { return Portrait; });
    PushQuit();
    another.Pump(world);
    EXPECT_TRUE(another.QuitRequested());
}

// Hears what the app is told about going to the background and about the focus.
struct AppStateListener : Engine::Component {
    std::vector<std::string> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { heard.push_back(focused ? "focus" : "blur"); }
};

TEST_F(EventPumpTest, BackgroundAndFocusReachRunningComponentsOncePerChange) {
    auto* listener = world.CreateObject("Listener")->AddComponent<AppStateListener>();
    world.RunFrame(0.0f);  // started: it runs
    auto* idle = world.CreateObject("Idle")->AddComponent<AppStateListener>();
    idle->SetEnabled(false);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // still in the background: not told twice
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    // One pump delivers the whole queue in order. The calls heard must keep that order, with the
    // second minimise leaving no trace.
    Frame();
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_TRUE(idle->heard.empty()) << "a disabled component hears nothing";
}

// A browser tab hidden runs no frames until it is shown again: the pause must arrive when the
// window system says so, and the frame's pump must not tell it a second time.
TEST_F(EventPumpTest, AHiddenWindowPausesAtOnceWhenPausesAreHeardAtOnce) {
    auto* listener = world.CreateObject("Listener")->AddComponent<AppStateListener>();
    world.RunFrame(0.0f);
    pump.HearPausesAtOnce(world);
    PushWindowEvent(SDL_WINDOWEVENT_HIDDEN);
    EXPECT_EQ(listener->heard, std::vector<std::string>{"pause"}) << "before any frame";
    PushWindowEvent(SDL_WINDOWEVENT_SHOWN);
    Frame();
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"pause", "resume"}));
}

}  // namespace

namespace {

// The rest of the event stays zero; in particular only the scancode, the key's physical place, is
// set, not the key symbol. SDL_PushEvent copies the event into its queue, so the local may go out
// of scope.
void PushKey(Uint32 type, SDL_Scancode scancode, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.scancode = scancode;
    SDL_PushEvent(&event);
}

TEST_F(EventPumpTest, AKeyPressCountsInTheFrameItWentDownAndItsRepeatsDoNot) {
    const Engine::Keyboard& keys = input.Keys();
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    Frame();
    EXPECT_TRUE(keys.WasPressedThisFrame(Engine::Key::Space));
    EXPECT_TRUE(keys.IsDown(Engine::Key::Space));
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_SPACE, 1);  // held: the system repeats it
    Frame();
    EXPECT_FALSE(keys.WasPressedThisFrame(Engine::Key::Space));
    EXPECT_TRUE(keys.IsDown(Engine::Key::Space));
    // Down and up between two frames is still a press.
    PushKey(SDL_KEYUP, SDL_SCANCODE_SPACE);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
    PushKey(SDL_KEYUP, SDL_SCANCODE_RETURN);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_Q);  // not a key the game knows
    Frame();
    EXPECT_FALSE(keys.IsDown(Engine::Key::Space));
    EXPECT_TRUE(keys.WasPressedThisFrame(Engine::Key::Enter));
    EXPECT_FALSE(keys.IsDown(Engine::Key::Enter));
    // A press lasts for one frame, even when the release came in with it.
    Frame();
    EXPECT_FALSE(keys.WasPressedThisFrame(Engine::Key::Enter));
}

TEST_F(EventPumpTest, KeysAreDroppedWhileTheBotOrARecordingPlays) {
    // In spite of its name, this switch shuts out the keyboard as well as mouse and fingers.
    pump.SetPointerInputEnabled(false);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    Frame();
    EXPECT_FALSE(input.Keys().WasPressedThisFrame(Engine::Key::Space));
}

}  // namespace
