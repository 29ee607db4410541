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
#include "Game/Flow/ServiceLocator.h"
#include "tests/Support/TempDataDirectory.h"

namespace AppTesting {

// The game in a real window on the virtual clock, over a temporary data folder, driven frame by
// frame with real SDL events. Needs a display (scripts/test gives one).
class WindowedGameTest : public ::testing::Test {
protected:
    void TearDown() override {
        game.reset();
        Game::Data::GameParameter::Reset();
    }

    // Loads the design data of the assets folder in use and opens the game.
    void Open(App::Options options) {
        ASSERT_TRUE(Game::Data::GameParameter::Load());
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
        const Uint32 window = game->Window().Id();
        Push(SDL_MOUSEBUTTONDOWN, window, fromX, y);
        Steps(1);
        Push(SDL_MOUSEMOTION, window, (fromX + toX) / 2, y);
        Steps(1);
        Push(SDL_MOUSEMOTION, window, toX, y);
        Steps(1);
        Push(SDL_MOUSEBUTTONUP, window, toX, y);
        Steps(1);
    }

    void PushWindowClose() {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = game->Window().Id();
        event.window.event = SDL_WINDOWEVENT_CLOSE;
        SDL_PushEvent(&event);
    }

    std::string File(const std::string& name) const { return (data.Path() / name).string(); }
    std::string ReadFile(const std::string& name) const {
        return Engine::ReadTextFile(data.Path() / name).value_or("<missing>");
    }
    std::string SavedProgress() const { return ReadFile("SaveData/UserData/user_data.txt"); }

    Testing::TempDataDirectory data;
    std::ostringstream out;
    std::ostringstream errors;
    std::unique_ptr<App::WindowedGame> game;

private:
    static void Push(Uint32 type, Uint32 window, int x, int y) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.windowID = window;
            event.motion.x = x;
            event.motion.y = y;
            event.motion.state = SDL_BUTTON_LMASK;
        } else {
            event.button.windowID = window;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.x = x;
            event.button.y = y;
        }
        SDL_PushEvent(&event);
    }
};

}  // namespace AppTesting
