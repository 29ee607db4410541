/*
 * Tests the renderer's screenshots, its description string and its behaviour with no context. The
 * screenshot test draws a red upper half over a blue clear, saves part of the frame as a PNG, and
 * loads it again with SDL to see which rows came first. The last test stands outside the fixture
 * because it needs the context to be absent.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Image.h"
#include "tests/Engine/Render/RenderFixture.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

using namespace Engine;
using Testing::ColorNear;

class RendererTest : public Testing::RenderFixture {};
RENDER_TEST_SUITE(RendererTest);

// The file holds the picture top row first, as image files do, with the size asked for.
TEST_P(RendererTest, AScreenshotIsAPngTopRowFirst) {
    AddCamera({0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 1.0f});
    // Canvas units start at the lower-left corner, so a panel from half height upwards covers the
    // upper half.
    auto* top = AddPanel(AddCanvas(), {0.0f, Size / 2.0f}, {static_cast<float>(Size), Size / 2.0f})->AddComponent<Image>();
    top->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    renderer->Render(world, Size, Size);
    Testing::TempDataDirectory folder;
    const std::filesystem::path file = folder.Path() / "shot.png";
    ASSERT_TRUE(renderer->SaveScreenshot(file, Size, Size / 2 + 10));  // the lower 90 rows

    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, whatever format
    // the PNG was loaded in; the lambda below relies on that.
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, Size);
    EXPECT_EQ(picture->h, Size / 2 + 10);
    auto pixel = [picture](int x, int y) {
        // Rows are stepped by pitch, as SDL may pad them beyond four bytes a pixel.
        const auto* bytes = static_cast<const std::uint8_t*>(picture->pixels) + y * picture->pitch + x * 4;
        return glm::vec4(bytes[0], bytes[1], bytes[2], bytes[3]) / 255.0f;
    };
    // The lower 90 rows of the screen: its rows 80 to 89 are red and come first in the file.
    EXPECT_TRUE(ColorNear(pixel(5, 0), {1.0f, 0.0f, 0.0f, 1.0f}));
    // Red fills file rows 0 to 9, so rows 8 and 11 test both sides of the edge with a row to
    // spare.
    EXPECT_TRUE(ColorNear(pixel(5, 8), {1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(ColorNear(pixel(5, 11), {0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(ColorNear(pixel(5, picture->h - 1), {0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_FLOAT_EQ(pixel(5, 5).a, 1.0f) << "opaque";
    SDL_FreeSurface(picture);
}

TEST_P(RendererTest, AScreenshotThatCannotBeWrittenIsReported) {
    // A frame is drawn first, so the path is what makes the save fail.
    renderer->Render(world, Size, Size);
    EXPECT_FALSE(renderer->SaveScreenshot("/nonexistent-folder/shot.png", Size, Size));
    EXPECT_EQ(log.Count(LogType::Error, {"/nonexistent-folder/shot.png"}), 1);
}

TEST_P(RendererTest, TheRendererStringNamesTheDriverAndVersion) {
    const std::string text = renderer->RendererString();
    // The desktop string is only required to hold a dot, as in a version number.
    EXPECT_NE(text.find(GetParam() == Testing::GlContextKind::Es30 ? "OpenGL ES" : "."), std::string::npos) << text;
    EXPECT_NE(text.find(", "), std::string::npos) << text;
}

TEST(RendererWithoutContextTest, IsNotReadyAndDrawsNothing) {
    Testing::ReleaseGlContext();
    Testing::LogCapture log;
    Log::SetMinimumConsoleLevel(LogType::Exception);
    World world;
    Renderer renderer;
    EXPECT_FALSE(renderer.IsReady());
    renderer.Render(world, 100, 100);
    EXPECT_FALSE(renderer.SaveScreenshot("unused.png", 100, 100));
    EXPECT_FALSE(std::filesystem::exists("unused.png"));
    // One error covers building, drawing and saving together, not one for each call.
    EXPECT_EQ(log.Count(LogType::Error, {"no OpenGL context"}), 1);
}

}  // namespace
