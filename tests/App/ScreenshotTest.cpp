/*
 * Takes screenshots from the windowed game and checks them as files. The first test steps the game
 * to its last frame, reads the PNG back and projects known points of the scene through the main
 * camera, then asks whether the pixels there have roughly the right colour. That ties the drawn
 * picture to the camera's own arithmetic without comparing whole images. The second test cuts the
 * writing short and checks that the earlier file survives.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>
#include <glm/vec3.hpp>

#include "App/ExitCode.h"
#include "App/WindowedRun.h"
#include "Engine/Camera/Camera.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "tests/App/WindowedGameTest.h"
#include "tests/Support/FileSizeLimit.h"

namespace {

using WindowedGameTest = AppTesting::WindowedGameTest;

struct Colour {
    int r = 0;
    int g = 0;
    int b = 0;
};

// A PNG read back, with pixels addressed as the game does: origin at the bottom left.
class Picture {
public:
    // A file that cannot be read or converted leaves the surface null. Check Loaded first, since
    // the other methods use the surface without a test.
    explicit Picture(const std::string& file) {
        if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
            // RGBA32 puts the bytes in memory as red, green, blue, alpha on every platform, which
            // the fixed indices in Around rely on.
            _surface.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
            SDL_FreeSurface(loaded);
        }
    }
    bool Loaded() const { return _surface != nullptr; }
    int Width() const { return _surface->w; }
    int Height() const { return _surface->h; }

    // The mean colour of the 5 x 5 pixels around a point.
    Colour Around(int x, int y) const {
        int r = 0, g = 0, b = 0, count = 0;
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const int px = std::clamp(x + dx, 0, Width() - 1);
                // Surface rows run from the top down, so y is flipped: in a picture 960 high, y =
                // 0 reads row 959. Near an edge the clamp reads edge pixels again, so the mean is
                // still over 25 samples.
                const int row = std::clamp(Height() - 1 - (y + dy), 0, Height() - 1);
                // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond
                // width * 4.
                const auto* pixel = static_cast<const Uint8*>(_surface->pixels) + row * _surface->pitch + px * 4;
                r += pixel[0];
                g += pixel[1];
                b += pixel[2];
                ++count;
            }
        }
        return {r / count, g / count, b / count};
    }

private:
    // SDL allocates the surface, so it must go back through SDL_FreeSurface and not delete.
    struct FreeSurface {
        void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    };
    std::unique_ptr<SDL_Surface, FreeSurface> _surface;
};

// What each part of the scene looks like once lit, loosely: colour checks, not a golden image.
// Each one refuses the others' colours (and black).
int Brightest(Colour c) { return std::max({c.r, c.g, c.b}); }
// Zero for a pure grey, larger the stronger the tint: (200, 190, 180) gives 20.
int Spread(Colour c) { return Brightest(c) - std::min({c.r, c.g, c.b}); }
bool IsLane(Colour c) { return std::min({c.r, c.g, c.b}) > 170 && Spread(c) < 60; }
bool IsGround(Colour c) { return c.g > c.r + 25 && c.g > c.b + 25; }
// A dark, nearly neutral grey. IsCannon needs blue more than 20 above red, while this allows a
// spread below 20, so no colour passes both.
bool IsBelt(Colour c) { return Brightest(c) > 40 && Brightest(c) < 140 && Spread(c) < 20; }
bool IsCannon(Colour c) { return Brightest(c) > 40 && Brightest(c) < 150 && c.b > c.r + 20 && c.b > c.g + 10; }

struct Region {
    std::string name;
    std::string object;  // the scene object the point is taken from
    // Moves the point off the object's origin, for example 20 units along z from a cannon to reach
    // the lane.
    glm::vec3 offset;    // from the object's position, in world units
    std::function<bool(Colour)> looksRight;
};

TEST_F(WindowedGameTest, TheThirtiethFrameShowsLanesBeltAndCannonsWhereTheCameraPutsThem) {
    App::Options options;
    options.screenshotFile = File("frame30.png");
    options.frames = 30;
    Open(options);
    while (game->Step()) {
    }
    ASSERT_EQ(game->Finish().exitCode, 0) << errors.str();

    const Picture picture(options.screenshotFile);
    ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
    ASSERT_EQ(picture.Width(), 540);
    ASSERT_EQ(picture.Height(), 960);

    const Region regions[] = {
        {"left lane", "LeftCannon", {0.0f, 0.02f, 20.0f}, IsLane},
        {"right lane", "RightCannon", {0.0f, 0.02f, 20.0f}, IsLane},
        {"ground beside the right lane", "RightCannon", {3.5f, 0.0f, 10.0f}, IsGround},
        {"left cannon", "LeftCannon", {0.0f, 0.3f, 0.0f}, IsCannon},
        {"right cannon", "RightCannon", {0.0f, 0.3f, 0.0f}, IsCannon},
        {"belt, beside the bullets", "Conveyor", {0.6f, 0.5f, -3.0f}, IsBelt},
    };
    const Engine::Camera* camera = Engine::Camera::Main(game->World());
    ASSERT_NE(camera, nullptr);
    for (const Region& region : regions) {
        const Engine::GameObject* object = game->World().FindObject(region.object);
        ASSERT_NE(object, nullptr) << region.object;
        const glm::vec3 screen = camera->WorldToScreenPoint(object->GetTransform().Position() + region.offset);
        // A point behind the camera can still give plausible x and y values, so the depth is
        // checked before they are used.
        ASSERT_GT(screen.z, 0.0f) << region.name << " is behind the camera";
        const int x = static_cast<int>(screen.x);
        const int y = static_cast<int>(screen.y);
        // Around clamps its coordinates, so without this check a point off the screen would be
        // judged by the colour of the edge.
        ASSERT_TRUE(x >= 0 && x < picture.Width() && y >= 0 && y < picture.Height())
            << region.name << " is off the screen at " << x << "," << y;
        const Colour seen = picture.Around(x, y);
        EXPECT_TRUE(region.looksRight(seen))
            << region.name << " at " << x << "," << y << fmt::format(" is rgb({}, {}, {})", seen.r, seen.g, seen.b);
    }
}

TEST_F(WindowedGameTest, AScreenshotCutShortByAFullDiskLeavesTheFileThatWasThereAndEndsWithTheFileErrorCode) {
    App::Options options;
    options.screenshotFile = File("frame.png");
    options.frames = 3;
    ASSERT_TRUE(Engine::WriteTextFileAtomically(options.screenshotFile, "an earlier picture"));
    Open(options);
    ASSERT_TRUE(game->Step());
    ASSERT_TRUE(game->Step());
    {
        // Far below a 540 x 960 picture: the disk fills in the middle of it.
        Testing::ScopedFileSizeLimit diskFull(4096);
        // The third step is the last of the three frames and the one that writes the picture, so
        // the limit surrounds this step alone.
        EXPECT_FALSE(game->Step());
    }

    EXPECT_EQ(game->Finish().exitCode, App::UsageOrFileError);
    EXPECT_THAT(errors.str(), ::testing::HasSubstr("Cannot write the screenshot " + options.screenshotFile));
    EXPECT_EQ(ReadFile("frame.png"), "an earlier picture");
    for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
        // The leading dot matters: it matches a hidden temporary file named after the picture, but
        // not "frame.png" itself, which is meant to stay.
        EXPECT_EQ(entry.path().filename().string().find(".frame.png"), std::string::npos) << entry.path();
    }
}

}  // namespace
