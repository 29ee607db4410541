/*
 * Plays the game in a real SDL window and judges it by what it leaves behind: the HUD, the saved
 * progress, the run summary and the event trace. Tests set up their options, start the game, step
 * it frame by frame, some with pushed mouse or window events, and destroy it before reading its
 * files. Three of them play the same game in the window and headless and need equal traces, so the
 * saved progress is removed between the two runs. The last test takes the display away and expects
 * a refusal.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>

#include <fmt/format.h>

#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/World.h"
#include "App/HeadlessRun.h"
#include "App/WindowedRun.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Text.h"
#include "Game/Util/ServiceLocator.h"
#include "Game/UI/GameUI.h"
#include "tests/App/ShortLevelAssets.h"
#include "tests/App/WindowedGameTest.h"
#include "tests/Support/ScopedEnvironment.h"
#include "tests/Support/SdlEvents.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using WindowedGameTest = AppTesting::WindowedGameTest;

// Resolved on each call rather than kept, since the tests look at the HUD both before and after
// the scene is loaded again. The world must have a GameUI registered: the result is dereferenced
// unchecked.
Game::GameUI& Hud(Engine::World& world) { return *world.Services().Resolve<Game::GameUI>(); }
std::string LevelLabel(Engine::World& world) { return Hud(world)._levelLabel->GetText(); }
bool AftergamePanelShows(Engine::World& world) { return Hud(world).AftergameUI()->ActiveInHierarchy(); }

// The search goes on one character after the start of the last match, so overlapping matches count
// too: "aa" is found twice in "aaa".
int CountOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// `side` is the test's name suffix and also the text looked for in the trace, so it must be
// spelled as the trace spells it.
struct DragCase {
    std::string side;
    int toX;  // window points; the drag starts in the middle of the 540 point wide window
};

// GoogleTest finds this by argument lookup and prints the side in failure messages instead of the
// raw bytes of the struct.
void PrintTo(const DragCase& c, std::ostream* out) { *out << c.side; }

class MouseDragTest : public WindowedGameTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(MouseDragTest, FiresTheCannonOfTheSideDraggedTo) {
    App::Options options;
    options.traceFile = File("trace.jsonl");
    Open(options);
    Steps(5);
    // The drag takes four frames. To the right the pointer goes 270, 400, 530 and is released
    // there; to the left it goes 270, 140, 10.
    Drag(270, GetParam().toX, 600);
    Steps(90);  // the bullet item swings off, then the cannon fires
    game.reset();  // closes the trace

    const std::string trace = ReadFile("trace.jsonl");
    const std::string other = GetParam().side == "right" ? "left" : "right";
    // The raw string stops inside the side's value, so the side and a closing quote are added to
    // complete it. The other side is counted as well, to catch a drag that fires both cannons.
    EXPECT_EQ(CountOf(trace, R"("event":"shot","side":")" + GetParam().side + "\""), 1) << trace;
    EXPECT_EQ(CountOf(trace, R"("event":"shot","side":")" + other + "\""), 0) << trace;
}

INSTANTIATE_TEST_SUITE_P(Sides, MouseDragTest, ::testing::Values(DragCase{"right", 530}, DragCase{"left", 10}),
                         [](const auto& info) { return info.param.side; });

TEST_F(WindowedGameTest, AShortDragIsNoShot) {
    App::Options options;
    options.traceFile = File("trace.jsonl");
    Open(options);
    Steps(5);
    Drag(270, 300, 600);  // a ninth of the way to the edge
    // The same wait as after a full drag, so a shot would have had the time to reach the trace.
    Steps(90);
    game.reset();
    EXPECT_EQ(CountOf(ReadFile("trace.jsonl"), R"("event":"shot")"), 0);
}

TEST_F(WindowedGameTest, AFreshSaveShowsLevelOneAndAWonLevelTheAftergamePanel) {
    const AppTesting::ShortLevelAssets assets;
    App::Options options;
    assets.Use(options);
    Open(options);
    Steps(1);
    EXPECT_EQ(LevelLabel(game->World()), "LEVEL 1");
    EXPECT_FALSE(AftergamePanelShows(game->World()));

    Steps(30);  // the enemy comes after 0.2 s
    Drag(270, 530, 600);
    // The condition is checked before each frame and once after the last, so the wait stops on the
    // first frame that shows the panel.
    ASSERT_TRUE(StepUntil([this] { return AftergamePanelShows(game->World()); }, 600)) << "the level did not end";
    // Then the scene is loaded again for the next level, from the saved progress.
    ASSERT_TRUE(StepUntil([this] { return LevelLabel(game->World()) == "LEVEL 2"; }, 600));
    EXPECT_FALSE(AftergamePanelShows(game->World()));
}

TEST_F(WindowedGameTest, ClosingTheWindowEndsTheRunAndKeepsWhatWasSaved) {
    const AppTesting::ShortLevelAssets assets;
    App::Options options;
    assets.Use(options);
    options.bot = true;
    options.recordFile = File("touches.jsonl");
    Open(options);
    ASSERT_TRUE(StepUntil([this] { return LevelLabel(game->World()) == "LEVEL 2"; }, 1200)) << "the bot did not win the level";
    Steps(10);  // well into the next level

    // The close event is only queued here; the next Step handles it and reports the end of the run
    // by returning false.
    PushWindowClose();
    EXPECT_FALSE(game->Step());
    const App::RunSummary summary = game->Finish();
    game.reset();

    EXPECT_EQ(summary.exitCode, 0);
    EXPECT_EQ(summary.levelsCompleted, 1);
    EXPECT_THAT(out.str(), HasSubstr("level 1: kills 1, through 0"));
    // The save holds 1 while the label already reads LEVEL 2, so the two numbers are not to be
    // compared directly.
    EXPECT_THAT(SavedProgress(), HasSubstr(R"("level":1)"));
    EXPECT_THAT(SavedProgress(), HasSubstr(R"("clearCount":1)"));
    EXPECT_THAT(ReadFile("touches.jsonl"), HasSubstr(R"("phase":"Began")"));
}

// The size asked of the window, also compared with its drawable size in pixels. One case has the
// size of the recording's screen, the other half of it each way.
struct WindowCase {
    int width;
    int height;
};

void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.width << "x" << c.height; }

class HeadlessRecordingInTheWindowTest : public WindowedGameTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(HeadlessRecordingInTheWindowTest, ReplaysAsItPlayedHeadless) {
    const AppTesting::ShortLevelAssets assets;
    ASSERT_TRUE(Game::Data::GameParameter::Load(Engine::Assets()));
    App::Options record;
    assets.Use(record);
    record.headless = true;
    record.bot = true;
    record.levels = 1;
    record.recordFile = File("touches.jsonl");
    record.traceFile = File("headless.jsonl");
    std::ostringstream headlessOut;
    ASSERT_EQ(App::RunHeadless(record, headlessOut).exitCode, App::Success);
    // The headless run saved its won level. Left in place, the replay would start from that
    // progress and not from the level that was recorded.
    std::filesystem::remove_all(data.Path() / "SaveData");

    // The recording knows its screen (1080x1920): on a smaller window its touches are scaled.
    App::Options replay;
    assets.Use(replay);
    replay.levels = 1;
    replay.replayFile = record.recordFile;
    replay.traceFile = File("window.jsonl");
    replay.windowWidth = GetParam().width;
    replay.windowHeight = GetParam().height;
    Open(replay);
    // Checked before replaying, as a window of another size would scale the touches differently
    // from what the case is about. At 540x960 a touch recorded at x 800 lands at 400.
    ASSERT_EQ(game->Window().DrawableSize(), glm::ivec2(GetParam().width, GetParam().height));
    // No frame count is needed: the run ends by itself, having been asked for one level.
    while (game->Step()) {
    }
    EXPECT_EQ(game->Finish().exitCode, App::Success);
    game.reset();

    const std::string headless = ReadFile("headless.jsonl");
    // ReadFile gives the same "<missing>" for any absent file, so equal texts alone prove little.
    // A finished level in the headless trace shows there was a game to compare.
    EXPECT_THAT(headless, HasSubstr(R"("event":"level_complete")"));
    EXPECT_EQ(ReadFile("window.jsonl"), headless);
}

INSTANTIATE_TEST_SUITE_P(Windows, HeadlessRecordingInTheWindowTest,
                         ::testing::Values(WindowCase{1080, 1920}, WindowCase{540, 960}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.width, info.param.height); });

// The browser's fixed clock: the bot in the window, with only some frames drawn (as a page draws
// one of the several it runs in a display frame), plays the headless game to the same trace.
TEST_F(WindowedGameTest, TheBotOnTheFixedClockTracesAsHeadless) {
    // The headless game is played first and its trace is the reference; the window then starts
    // from an empty save with the same bot and level count.
    const AppTesting::ShortLevelAssets assets;
    ASSERT_TRUE(Game::Data::GameParameter::Load(Engine::Assets()));
    App::Options headless;
    assets.Use(headless);
    headless.headless = true;
    headless.bot = true;
    headless.levels = 1;
    headless.traceFile = File("headless.jsonl");
    std::ostringstream headlessOut;
    ASSERT_EQ(App::RunHeadless(headless, headlessOut).exitCode, App::Success);
    std::filesystem::remove_all(data.Path() / "SaveData");

    App::Options fixed;
    assets.Use(fixed);
    fixed.bot = true;
    fixed.levels = 1;
    fixed.fixedClock = true;
    fixed.traceFile = File("window.jsonl");
    ASSERT_EQ(App::WindowedGame::TimingFor(fixed), App::WindowedGame::FrameTiming::Virtual);
    // Built here and not by Open, which would set the virtual timing itself and hide whether the
    // fixedClock option does so.
    game = std::make_unique<App::WindowedGame>(fixed, out, errors);
    ASSERT_TRUE(game->Start()) << errors.str();
    // Frames 0, 4, 8 and so on are drawn and the three between are only run. A game whose play
    // depended on drawing would give another trace.
    for (int frame = 0; game->Step(frame % 4 == 0); ++frame) {
    }
    EXPECT_EQ(game->Finish().exitCode, App::Success) << errors.str();
    game.reset();

    const std::string trace = ReadFile("headless.jsonl");
    EXPECT_THAT(trace, HasSubstr(R"("event":"level_complete")"));
    EXPECT_EQ(ReadFile("window.jsonl"), trace);
}

// A hidden browser tab, a phone's app switched away, a minimised window: the game is not heard
// until it is back.
TEST_F(WindowedGameTest, TheSoundIsPausedWhileTheAppIsInTheBackground) {
    // The driver is chosen before the audio system is made, so SDL opens its dummy output and the
    // test needs no sound card.
    Testing::ScopedEnvironment environment;
    environment.Set("SDL_AUDIODRIVER", "dummy");
    ASSERT_TRUE(Game::Data::GameParameter::Load(Engine::Assets()));
    game = std::make_unique<App::WindowedGame>(App::Options{}, out, errors, std::make_unique<Engine::AudioSystem>());
    game->SetFrameTiming(App::WindowedGame::FrameTiming::Virtual);
    ASSERT_TRUE(game->Start()) << errors.str();
    // The audio system was moved into the game, so the test reaches it through the world.
    const auto* audio = game->World().FindSystem<Engine::AudioSystem>();
    ASSERT_NE(audio, nullptr);
    if (!audio->IsAvailable()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    Steps(2);
    EXPECT_TRUE(audio->IsHeard());

    // The event waits in SDL's queue until the next Step, hence one frame before each pair of
    // checks.
    PlatformTesting::PushWindowEvent(SDL_WINDOWEVENT_HIDDEN);
    Steps(1);
    EXPECT_TRUE(audio->OutputPaused());
    EXPECT_FALSE(audio->IsHeard());

    PlatformTesting::PushWindowEvent(SDL_WINDOWEVENT_SHOWN);
    Steps(1);
    EXPECT_FALSE(audio->OutputPaused());
    EXPECT_TRUE(audio->IsHeard());
}

TEST_F(WindowedGameTest, ALiveWindowRecordingReplaysHeadlessToTheSameTrace) {
    const AppTesting::ShortLevelAssets assets;
    ASSERT_TRUE(Game::Data::GameParameter::Load(Engine::Assets()));
    // The bot plays in real time: the frames are as long as they really take, on a 540x960 screen.
    constexpr int Frames = 100;
    App::Options record;
    assets.Use(record);
    record.bot = true;
    // Both runs stop after the same number of frames, as no level count is set. The replay has no
    // bot: its touches come from the recording.
    record.frames = Frames;
    record.recordFile = File("touches.jsonl");
    record.traceFile = File("window.jsonl");
    game = std::make_unique<App::WindowedGame>(record, out, errors);
    // Real frame lengths differ from run to run, which makes this harder to reproduce than a game
    // on the virtual clock.
    game->SetFrameTiming(App::WindowedGame::FrameTiming::RealTime);
    ASSERT_TRUE(game->Start()) << errors.str();
    ASSERT_EQ(game->Window().DrawableSize(), glm::ivec2(540, 960));
    while (game->Step()) {
    }
    ASSERT_EQ(game->Finish().exitCode, App::Success) << errors.str();
    game.reset();
    std::filesystem::remove_all(data.Path() / "SaveData");

    App::Options replay;
    assets.Use(replay);
    replay.headless = true;
    replay.frames = Frames;
    replay.replayFile = record.recordFile;
    replay.traceFile = File("headless.jsonl");
    std::ostringstream headlessOut;
    ASSERT_EQ(App::RunHeadless(replay, headlessOut).exitCode, App::Success);

    const std::string window = ReadFile("window.jsonl");
    // Makes sure the 100 frames held at least one shot, so that the comparison below is not
    // between two traces without play.
    EXPECT_THAT(window, HasSubstr(R"("event":"shot","side":"right")"));
    EXPECT_EQ(ReadFile("headless.jsonl"), window);
}

TEST(WindowedRunWithoutDisplayTest, SaysSoOnOneLineAndExitsWithOne) {
    Testing::TempDataDirectory data;
    Testing::ScopedEnvironment environment;
    // X11 needs DISPLAY to find its server, and naming the x11 driver keeps SDL from falling back
    // to another one that would work without a display.
    environment.Unset("DISPLAY");
    environment.Unset("WAYLAND_DISPLAY");
    environment.Set("SDL_VIDEODRIVER", "x11");
    ASSERT_TRUE(Game::Data::GameParameter::Load(Engine::Assets()));

    App::Options options;
    options.traceFile = (data.Path() / "trace.jsonl").string();
    std::ostringstream out;
    std::ostringstream errors;
    const App::RunSummary summary = App::RunWindowed(options, out, errors);

    EXPECT_EQ(summary.exitCode, 1);
    const std::string said = errors.str();
    // Exactly one newline means one whole line, so a second message from a later step of the start
    // would fail here.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_THAT(said, HasSubstr("no display"));
    EXPECT_THAT(said, HasSubstr("--headless"));
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(std::filesystem::exists(options.traceFile)) << "nothing is written when the game cannot run";
}

}  // namespace
