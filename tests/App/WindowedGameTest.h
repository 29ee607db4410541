#pragma once

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include <SDL.h>

#include "App/Options.h"
#include "App/WindowedRun.h"
#include "Engine/Platform/Window.h"
#include "Engine/Storage/FileIO.h"
#include "Game/Data/GameParameter.h"
#include "tests/Support/SdlEvents.h"
#include "tests/Support/TempDataDirectory.h"

namespace AppTesting {

// The game in a real window on the virtual clock, over a temporary data folder, driven frame by
// frame with real SDL events. Needs a display (scripts/test gives one).
class WindowedGameTest : public ::testing::Test {
protected:
    void TearDown() override {
        game.reset();
    }

    // Loads the design data of the assets folder in use and opens the game.
    void Open(App::Options options) {
        ASSERT_TRUE(Game::Data::GameParameter::Load(Engine::Assets()));
        game = std::make_unique<App::WindowedGame>(options, out, errors);
        game->SetFrameTiming(App::WindowedGame::FrameTiming::Virtual);
        ASSERT_TRUE(game->Start()) << errors.str() << " (the window tests need a display: run under xvfb-run)";
    }

    // Runs frames until the condition holds; false when it did not within the frames given or
    // the run ended.
    bool StepUntil(const std::function<bool()>& condition, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            if (condition()) return true;
            if (!game->Step()) return condition();
        }
        return condition();
    }
    void Steps(int frames) {
        for (int frame = 0; frame < frames; ++frame) ASSERT_TRUE(game->Step());
    }

    // A mouse drag in window points, one event a frame: down, halfway, the end, up.
    void Drag(int fromX, int toX, int y) {
        using namespace PlatformTesting;
        const Uint32 window = game->Window().Id();
        PushMouseButton(true, fromX, y, SDL_BUTTON_LEFT, 0, window);
        Steps(1);
        PushMouseMotion((fromX + toX) / 2, y, 0, window, SDL_BUTTON_LMASK);
        Steps(1);
        PushMouseMotion(toX, y, 0, window, SDL_BUTTON_LMASK);
        Steps(1);
        PushMouseButton(false, toX, y, SDL_BUTTON_LEFT, 0, window);
        Steps(1);
    }

    void PushWindowClose() { PlatformTesting::PushWindowEvent(SDL_WINDOWEVENT_CLOSE, game->Window().Id()); }

    std::string File(const std::string& name) const { return (data.Path() / name).string(); }
    std::string ReadFile(const std::string& name) const {
        return Engine::ReadTextFile(data.Path() / name).value_or("<missing>");
    }
    std::string SavedProgress() const { return ReadFile("SaveData/UserData/user_data.txt"); }

    Testing::TempDataDirectory data;
    std::ostringstream out;
    std::ostringstream errors;
    std::unique_ptr<App::WindowedGame> game;
};

}  // namespace AppTesting
